#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

class QWidget;

// A widget's rectangles in the device pixels of its window, for drawing one device pixel for one
// pixel of a bitmap at any device pixel ratio.
namespace DevicePixels {

// Logical rectangle area of widget in its window's device pixels, its edges rounded as Qt's
// painter rounds them, so that rectangles that meet in logical pixels meet in device pixels.
QRect rect(const QWidget& widget, const QRect& area);

// The point of widget that its painter maps onto device pixel at, to draw a bitmap tagged with
// the ratio there unscaled.
QPointF point(const QWidget& widget, QPoint at);

// The logical rectangle of widget that its painter fills as device rectangle area.
QRectF area(const QWidget& widget, const QRect& area);

} // namespace DevicePixels
