#pragma once

#include <QMouseEvent>
#include <QRect>

// A click as the title's controls count it: the left button pressed over the control and
// released over it again. The second press of a double click begins no click, so that a double
// click does what one click does, once. Every clickable control counts its clicks here.
class ClickTracker {
public:
    void press(const QMouseEvent& event)
    {
        if (event.button() == Qt::LeftButton && event.type() != QEvent::MouseButtonDblClick)
            pressed_ = true;
    }

    // True when this release completes a click inside area.
    bool release(const QMouseEvent& event, const QRect& area)
    {
        const bool click = pressed_ && event.button() == Qt::LeftButton
                           && area.contains(event.position().toPoint());
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};
