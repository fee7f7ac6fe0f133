#include "controls/label.h"

void Label::mousePressEvent(QMouseEvent* event)
{
    click_.press(*event);
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (click_.release(*event, rect()))
        emit clicked();
}
