#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// The busy notice: a small box that stays on top with a short text while long work runs.
class TformDisplay : public QWidget {
    Q_OBJECT

public:
    // The notice disables mainWindow while it shows.
    explicit TformDisplay(QWidget& mainWindow);

    // Shows text while work runs on this thread, with the main window disabled. Whatever the
    // work does, the notice closes and the main window is enabled again; a failure of the work
    // is then passed on to the caller's guard.
    void runWithNotice(const QString& text, const std::function<void()>& work);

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
