#include "tests/e2e/panel_strip.h"

#include <QDeadlineTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

struct PanelStrip::X {
    Display* display = nullptr;
    Window window = 0;
    int screenWidth = 0;
};

namespace {

QRect readWorkArea(Display* display)
{
    const Atom property = XInternAtom(display, "_NET_WORKAREA", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QRect area;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data)
            == Success
        && data && format == 32 && count >= 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        area = QRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
    }
    if (data)
        XFree(data);
    return area;
}

bool waitForWorkArea(Display* display, const QRect& expected, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    do {
        XSync(display, False);
        if (readWorkArea(display) == expected)
            return true;
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return false;
}

} // namespace

PanelStrip::PanelStrip(int height) : x_(new X), height_(height)
{
    x_->display = XOpenDisplay(nullptr);
    if (!x_->display)
        return;
    Display* display = x_->display;
    const int screen = DefaultScreen(display);
    x_->screenWidth = DisplayWidth(display, screen);
    x_->window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                     unsigned(x_->screenWidth), unsigned(height), 0, 0, 0x404040);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, x_->window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False),
                    XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each edge's strip.
    const long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, x_->screenWidth - 1, 0, 0};
    XChangeProperty(display, x_->window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut),
                    12);
    XChangeProperty(display, x_->window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(display, x_->window);
    XSync(display, False);
}

PanelStrip::~PanelStrip()
{
    if (x_->display) {
        const int screen = DefaultScreen(x_->display);
        const QRect whole(0, 0, x_->screenWidth, DisplayHeight(x_->display, screen));
        XDestroyWindow(x_->display, x_->window);
        // The next test finds the whole screen free again.
        waitForWorkArea(x_->display, whole, 5000);
        XCloseDisplay(x_->display);
    }
    delete x_;
}

bool PanelStrip::reserved(int milliseconds) const
{
    if (!x_->display)
        return false;
    const int screen = DefaultScreen(x_->display);
    const QRect expected(0, height_, x_->screenWidth, DisplayHeight(x_->display, screen) - height_);
    return waitForWorkArea(x_->display, expected, milliseconds);
}

QRect PanelStrip::workArea()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const QRect area = readWorkArea(display);
    XCloseDisplay(display);
    return area;
}
