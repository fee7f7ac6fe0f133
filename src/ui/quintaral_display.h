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

    // Shows text while work runs on a worker thread, the main window taking no input, and
    // returns once the work is done. Meanwhile this thread goes on handling the window system's
    // events: the windows repaint and answer the window manager, and the notice keeps the user's
    // input from the main window, so that no second job can begin. Whatever the work
    // does, the notice closes and the main window takes input again; a failure of the work is
    // then passed on to the caller's guard. What the work must do with widgets it does through
    // onGuiThread.
    void runWithNotice(const QString& text, const std::function<void()>& work);
    // From the work of runWithNotice: runs call on the GUI thread, waits for it and passes its
    // failure on; on the GUI thread itself, simply calls it.
    static void onGuiThread(const std::function<void()>& call);
    // Whether a job runs now.
    bool busy() const { return busy_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The user's input, which the main window does not take while a job runs.
    static bool takesInput(const QEvent& event);
    // Whether the notice had to move to stand centred.
    bool centreOnDesktop();
    // Shows the notice and returns once it stands on the screen, painted.
    void showPainted();
    QWidget& mainWindow_;
    QLabel* labelDisplay = nullptr;
    bool placed_ = false;
    bool moveConfirmed_ = false;
    bool busy_ = false;
};
