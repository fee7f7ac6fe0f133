#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// The busy notice: a small box that stays on top with a short text while long work runs.
class TformDisplay : public QWidget {
    Q_OBJECT

public:
    // While the notice shows, mainWindow takes no input and looks as it did.
    explicit TformDisplay(QWidget& mainWindow);

    // Shows text while work runs as BusyWork::run (controls/busy_work.h) runs it: on a worker,
    // the windows repainting and taking no input. Whatever the work does, the notice closes and
    // the windows take input again; a failure of the work is then passed on to the caller's
    // guard. What the work must do with widgets it does through BusyWork::onGuiThread.
    void runWithNotice(const QString& text, const std::function<void()>& work);
    // Whether a job runs now, with the notice or without.
    bool busy() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the notice had to move to stand centred.
    bool centreOnDesktop();
    // Shows the notice and returns once it stands on the screen, painted.
    void showPainted();
    QWidget& mainWindow_;
    QLabel* labelDisplay = nullptr;
    bool placed_ = false;
    bool moveConfirmed_ = false;
};
