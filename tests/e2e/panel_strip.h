#pragma once

#include <QRect>

// A desktop panel's window on the X server of $DISPLAY: a dock along the top of the screen that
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

    // The work area the window manager announces on the root window.
    static QRect workArea();

private:
    struct X;
    X* x_ = nullptr;
    int height_ = 0;
};
