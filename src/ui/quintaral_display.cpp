#include "ui/quintaral_display.h"

#include "controls/accessible_role.h"
#include "controls/busy_work.h"
#include "os/window_hints.h"
#include "ui/controls.h"
#include "ui/title_settings.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <exception>

TformDisplay::TformDisplay(QWidget& mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("formDisplay"));
    setWindowTitle(TitleSettings::applicationTitle);
    // A screen reader announces an alert when it shows; its text is the alert's description.
    AccessibleRole::set(this, QAccessible::AlertMessage);
    setFont(Controls::windowFont());
    setFixedSize(264, 51);
    setPalette(QApplication::palette());
    setAutoFillBackground(true);

    // No caption until a notice gives its own: a label's first text wakes the font system,
    // which the first frame of the main window does not need.
    labelDisplay = new QLabel(this);
    Controls::setName(labelDisplay, "labelDisplay");
    labelDisplay->setGeometry(rect());
    labelDisplay->setAlignment(Qt::AlignCenter);
    labelDisplay->setWordWrap(true);
    labelDisplay->setTextFormat(Qt::PlainText);
}

void TformDisplay::showEvent(QShowEvent* event)
{
    // Centred on the desktop the first time; later showings keep the place it had.
    if (!placed_)
        centreOnDesktop();
    QWidget::showEvent(event);
}

bool TformDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Move && event->spontaneous())
        moveConfirmed_ = true;
    return QWidget::eventFilter(watched, event);
}

bool TformDisplay::busy() const
{
    return BusyWork::running();
}

bool TformDisplay::centreOnDesktop()
{
    // The whole window is centred, its frame included. The place is given for the client area:
    // where a frame goes is the window manager's to say, and only its margins are known, once
    // it has framed the window.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect desktop = screen->geometry();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = size().grownBy(frame);
    const QPoint corner(desktop.x() + (desktop.width() - outer.width()) / 2,
                        desktop.y() + (desktop.height() - outer.height()) / 2);
    const QRect place(corner + QPoint(frame.left(), frame.top()), size());
    if (place == geometry())
        return false;
    setGeometry(place);
    return true;
}

void TformDisplay::showPainted()
{
    // A frame with no title bar, buttons or functions, before and after Qt's own hints.
    winId();
    WindowHints::frameOnly(*windowHandle());
    show();
    WindowHints::frameOnly(*windowHandle());
    // A window system maps and frames a window in its own time; the work must not start before
    // the notice stands on the screen, painted, so it waits for that, briefly.
    auto waitFor = [](auto condition) {
        const QDeadlineTimer deadline(1000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    waitFor([this] { return windowHandle() && windowHandle()->isExposed(); });
    if (!placed_) {
        // Now that the frame is known, the first showing is centred with it. The move is waited
        // for, so that what it uncovers of the main window is painted again before the work.
        placed_ = true;
        moveConfirmed_ = false;
        if (windowHandle())
            windowHandle()->installEventFilter(this);
        if (centreOnDesktop())
            waitFor([this] { return moveConfirmed_; });
        if (windowHandle())
            windowHandle()->removeEventFilter(this);
    }
    repaint();
    QGuiApplication::sync();
}

void TformDisplay::runWithNotice(const QString& text, const std::function<void()>& work)
{
    labelDisplay->setText(text);
    setAccessibleDescription(text);
    // The notice takes the activation from the main window: the keyboard user's control gets
    // the focus back after it.
    const QPointer<QWidget> focus = mainWindow_.focusWidget();
    std::exception_ptr failure;
    {
        // No input from the notice's first showing to its closing.
        const BusyWork::InputHold hold;
        showPainted();
        try {
            BusyWork::run(work);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    close();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    if (failure)
        std::rethrow_exception(failure);
}
