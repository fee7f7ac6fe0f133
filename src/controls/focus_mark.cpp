#include "controls/focus_mark.h"

#include <QKeyEvent>
#include <QPainter>

bool FocusMark::clicks(const QKeyEvent& event)
{
    if (event.isAutoRepeat() || (event.modifiers() & ~Qt::KeypadModifier))
        return false;
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void FocusMark::draw(QPainter& painter, const QRect& area, const QColor& colour, int inset)
{
    if (!colour.isValid())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // A two-pixel pen draws on both sides of its line: the line runs one pixel further in.
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(area).adjusted(inset + 1, inset + 1, -inset - 1, -inset - 1));
    painter.restore();
}
