#include "tests/e2e/x_test_windows.h"

#include <QDeadlineTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <vector>

struct PanelStrip::X {
    Display* display = nullptr;
    Window window = 0;
    int screenWidth = 0;
};

namespace {

// The values of a 32-bit property of a window (Xlib hands them over as longs).
QList<unsigned long> propertyValues(Display* display, Window window, const char* name, Atom kind)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QList<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, kind,
                           &type, &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values = QList<unsigned long>(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

QList<unsigned long> rootValues(Display* display, const char* name, Atom kind)
{
    return propertyValues(display, DefaultRootWindow(display), name, kind);
}

QList<unsigned long> propertyValues(unsigned long window, const char* name, Atom kind)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const QList<unsigned long> values =
        propertyValues(display, window ? Window(window) : DefaultRootWindow(display), name, kind);
    XCloseDisplay(display);
    return values;
}

QList<unsigned long> rootValues(const char* name, Atom kind)
{
    return propertyValues(0, name, kind);
}

QRect readWorkArea(Display* display)
{
    const QList<unsigned long> values = rootValues(display, "_NET_WORKAREA", XA_CARDINAL);
    if (values.size() < 4)
        return {};
    return QRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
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

QList<unsigned long> stackingOrder()
{
    return rootValues("_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

unsigned long activeWindow()
{
    const QList<unsigned long> values = rootValues("_NET_ACTIVE_WINDOW", XA_WINDOW);
    return values.isEmpty() ? 0 : values.front();
}

QMargins frameExtents(unsigned long window)
{
    // left, right, top, bottom
    const QList<unsigned long> values = propertyValues(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (values.size() < 4)
        return {};
    return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
}

struct SeveralFormatsRequest::X {
    Display* display = nullptr;
    Window window = 0;
};

SeveralFormatsRequest::SeveralFormatsRequest(const QList<QByteArray>& formats) : x_(new X)
{
    x_->display = XOpenDisplay(nullptr);
    if (!x_->display)
        return;
    Display* display = x_->display;
    x_->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // Pairs of a format and the property it goes to, which Xlib takes as longs.
    std::vector<Atom> pairs;
    for (qsizetype i = 0; i < formats.size(); ++i) {
        pairs.push_back(XInternAtom(display, formats[i].constData(), False));
        pairs.push_back(
            XInternAtom(display, ("QUINTARAL_FORMAT_" + QByteArray::number(i)).constData(), False));
    }
    const Atom request = XInternAtom(display, "QUINTARAL_FORMATS", False);
    XChangeProperty(display, x_->window, request, XInternAtom(display, "ATOM_PAIR", False), 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(pairs.data()),
                    int(pairs.size()));
    XConvertSelection(display, XA_PRIMARY, XInternAtom(display, "MULTIPLE", False), request,
                      x_->window, CurrentTime);
    XFlush(display);
}

SeveralFormatsRequest::~SeveralFormatsRequest()
{
    if (x_->display) {
        XDestroyWindow(x_->display, x_->window);
        XCloseDisplay(x_->display);
    }
    delete x_;
}

bool SeveralFormatsRequest::answered(int milliseconds) const
{
    if (!x_->display)
        return false;
    const QDeadlineTimer deadline(milliseconds);
    do {
        while (XPending(x_->display)) {
            XEvent event;
            XNextEvent(x_->display, &event);
            if (event.type == SelectionNotify)
                return true;
        }
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return false;
}

struct OtherWindow::X {
    Display* display = nullptr;
    Window window = 0;
};

OtherWindow::OtherWindow(const QRect& place) : x_(new X)
{
    x_->display = XOpenDisplay(nullptr);
    if (!x_->display)
        return;
    Display* display = x_->display;
    x_->window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), place.x(), place.y(),
                            unsigned(place.width()), unsigned(place.height()), 0, 0, 0x3060c0);
    // Placed where asked, not where the window manager would put a new window.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = place.x();
    hints.y = place.y();
    hints.width = place.width();
    hints.height = place.height();
    XSetWMNormalHints(display, x_->window, &hints);
    XStoreName(display, x_->window, "Outro programa");
    XMapWindow(display, x_->window);
    XSync(display, False);
}

OtherWindow::~OtherWindow()
{
    if (x_->display) {
        XDestroyWindow(x_->display, x_->window);
        XCloseDisplay(x_->display);
    }
    delete x_;
}

unsigned long OtherWindow::id() const
{
    return x_->window;
}

bool OtherWindow::active(int milliseconds) const
{
    if (!x_->display)
        return false;
    const QDeadlineTimer deadline(milliseconds);
    do {
        XSync(x_->display, False);
        if (activeWindow() == x_->window)
            return true;
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return false;
}

QImage pointerCursor(QPoint* hotSpot)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    QImage image;
    int event = 0;
    int error = 0;
    if (XFixesQueryExtension(display, &event, &error)) {
        if (XFixesCursorImage* cursor = XFixesGetCursorImage(display)) {
            image = QImage(cursor->width, cursor->height, QImage::Format_ARGB32_Premultiplied);
            // Xlib hands each 32-bit pixel over in a long.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, QRgb(cursor->pixels[y * cursor->width + x]));
            if (hotSpot)
                *hotSpot = QPoint(cursor->xhot, cursor->yhot);
            XFree(cursor);
        }
    }
    XCloseDisplay(display);
    return image;
}
