#include "controls/device_pixels.h"

#include <QWidget>

namespace {

QPoint inWindow(const QWidget& widget)
{
    return widget.isWindow() ? QPoint(0, 0) : widget.mapTo(widget.window(), QPoint(0, 0));
}

} // namespace

QRect DevicePixels::rect(const QWidget& widget, const QRect& area)
{
    const qreal ratio = widget.devicePixelRatioF();
    const QRect logical = area.translated(inWindow(widget));
    // Edges at whole logical pixels fall on whole device pixels at 100 %: bit-exact there.
    return QRect(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                 QPoint(qRound((logical.right() + 1) * ratio) - 1,
                        qRound((logical.bottom() + 1) * ratio) - 1));
}

QPointF DevicePixels::point(const QWidget& widget, QPoint at)
{
    return QPointF(at) / widget.devicePixelRatioF() - QPointF(inWindow(widget));
}

QRectF DevicePixels::area(const QWidget& widget, const QRect& area)
{
    return QRectF(point(widget, area.topLeft()), point(widget, area.bottomRight() + QPoint(1, 1)));
}
