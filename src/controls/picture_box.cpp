#include "controls/picture_box.h"

#include "controls/focus_mark.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    if (autoSize_ && !picture_.isNull())
        resize(picture_.deviceIndependentSize().toSize());
    update();
}

void PictureBox::clearPicture()
{
    if (picture_.isNull())
        return;
    picture_ = QPixmap();
    update();
}

void PictureBox::setCenter(bool on)
{
    center_ = on;
    update();
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    if (autoSize_ && !picture_.isNull())
        resize(picture_.deviceIndependentSize().toSize());
}

QPoint PictureBox::pictureOrigin() const
{
    if (!center_ || picture_.isNull())
        return {0, 0};
    const QSize size = picture_.deviceIndependentSize().toSize();
    // Integer division truncating toward zero, as for every centring in this program.
    return {(width() - size.width()) / 2, (height() - size.height()) / 2};
}

void PictureBox::setFocusMark(const QColor& colour, int inset)
{
    focusMark_ = colour;
    focusMarkInset_ = inset;
    update();
}

void PictureBox::click()
{
    emit clicked();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!picture_.isNull())
        painter.drawPixmap(pictureOrigin(), picture_);
    // Asked on every paint: the first one starts the watch for the keys that show the marks.
    if (FocusMark::shown() && hasFocus())
        FocusMark::draw(painter, rect(), focusMark_, focusMarkInset_);
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    if (!FocusMark::clicks(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    click();
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    click_.press(*event);
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (click_.release(*event, rect()))
        emit clicked();
}
