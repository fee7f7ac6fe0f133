#include "controls/label.h"

#include "controls/focus_mark.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

void Label::setFocusMark(const QColor& colour)
{
    focusMark_ = colour;
    update();
}

void Label::click()
{
    emit clicked();
}

void Label::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Around the text where the alignment puts it, a little outside it.
    const QRect text = style()->itemTextRect(fontMetrics(), contentsRect(), int(alignment()),
                                             isEnabled(), this->text());
    QPainter painter(this);
    FocusMark::draw(painter, text.adjusted(-3, -1, 3, 1) & rect(), focusMark_, 0);
}

void Label::keyPressEvent(QKeyEvent* event)
{
    if (!FocusMark::clicks(*event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    click();
}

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
