#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

// Windows of the test's own on the X server of $DISPLAY, beside the program's.

// A desktop panel's window: a dock along the top of the screen that
// reserves its strip (_NET_WM_STRUT_PARTIAL), so that the window manager's work area is smaller
// than the screen while it lives.
class PanelStrip {
public:
    explicit PanelStrip(int height);
    ~PanelStrip();

    PanelStrip(const PanelStrip&) = delete;
    PanelStrip& operator=(const PanelStrip&) = delete;

    // Whether the window manager took the strip off its work area in time.
    bool reserved(int milliseconds = 5000) const;

private:
    struct X;
    X* x_ = nullptr;
    int height_ = 0;
};

// An ordinary window of another application, mapped at a place of the screen, managed by the
// window manager (which puts it on top and gives it the focus when it comes).
class OtherWindow {
public:
    explicit OtherWindow(const QRect& place);
    ~OtherWindow();

    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    // Whether the window manager made it the active window in time.
    bool active(int milliseconds = 5000) const;
    unsigned long id() const;

private:
    struct X;
    X* x_ = nullptr;
};

// Another program's request for several formats of the primary selection at once (MULTIPLE),
// sent as it is made, each format to a property of its own window.
class SeveralFormatsRequest {
public:
    explicit SeveralFormatsRequest(const QList<QByteArray>& formats);
    ~SeveralFormatsRequest();

    SeveralFormatsRequest(const SeveralFormatsRequest&) = delete;
    SeveralFormatsRequest& operator=(const SeveralFormatsRequest&) = delete;

    // Whether the selection's owner answered in time.
    bool answered(int milliseconds) const;

private:
    struct X;
    X* x_ = nullptr;
};

// What the window manager announces on the root window: the client windows from the bottom to
// the top, and the active one.
QList<unsigned long> stackingOrder();
unsigned long activeWindow();
// The frame the window manager drew around a client window (_NET_FRAME_EXTENTS).
QMargins frameExtents(unsigned long window);

// The cursor the X server shows for the pointer now, as XFixes gives it (premultiplied ARGB), and
// its hot spot; a null image when it cannot be read.
QImage pointerCursor(QPoint* hotSpot = nullptr);
