#include "controls/label.h"

#include "controls/focus_mark.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

namespace {

// The height text takes laid out in width, line by line as the label draws it: each line as high
// as the tallest of the fonts drawing it, a fallback font for a character the face lacks
// included.
qreal textHeight(const QString& text, const QFont& font, qreal width, bool wrap)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? width : 1e6);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

void Label::setFocusMark(const QColor& colour)
{
    focusMark_ = colour;
    update();
}

void Label::click()
{
    emit clicked();
}

bool Label::holdText()
{
    if (text().isEmpty() || textFormat() == Qt::RichText)
        return false;
    const QRect inside = contentsRect();
    const int needed = int(std::ceil(textHeight(text(), font(), inside.width(), wordWrap())))
                       + height() - inside.height();
    if (needed <= height())
        return false;
    // Grown away from the side the text is aligned to, so that the text stays where it was.
    const int extra = needed - height();
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    const int up = vertical & Qt::AlignTop ? 0 : vertical & Qt::AlignBottom ? extra : extra / 2;
    setGeometry(x(), y() - up, width(), needed);
    return true;
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        holdText();
}

void Label::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    holdText();
}

void Label::paintEvent(QPaintEvent* event)
{
    // A text set since the last look is held before it is drawn; the grown label paints anew.
    if (holdText())
        return;
    QLabel::paintEvent(event);
    // Asked on every paint: the first one starts the watch for the keys that show the marks.
    if (!FocusMark::shown() || !hasFocus())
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
