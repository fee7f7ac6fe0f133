#include "controls/picture_box.h"

#include "controls/device_pixels.h"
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

QRect PictureBox::deviceRect() const
{
    const QRect device = DevicePixels::rect(*this, rect());
    // At 100 % the box's own size, as it always was; above, a box that the rounding carries past
    // its window's last device row or column is kept to it.
    if (devicePixelRatioF() == 1.0)
        return device;
    const QSize window = DevicePixels::rect(*this->window(), this->window()->rect()).size();
    return device.intersected(QRect(QPoint(0, 0), window));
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
    if (!picture_.isNull()) {
        const qreal ratio = picture_.devicePixelRatio();
        // A picture made for other pixels than the screen's (the art) is drawn as Qt draws it.
        if (ratio == 1.0 || ratio != devicePixelRatioF()) {
            painter.drawPixmap(pictureOrigin(), picture_);
        } else {
            // Centred in device pixels and placed at a logical point that the painter maps back
            // onto that device pixel, so that the picture is blitted, not scaled again.
            const QRect device = deviceRect();
            const QPoint offset = center_ ? QPoint((device.width() - picture_.width()) / 2,
                                                   (device.height() - picture_.height()) / 2)
                                          : QPoint(0, 0);
            painter.drawPixmap(DevicePixels::point(*this, device.topLeft() + offset), picture_);
        }
    }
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
