#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

// The application's table of cursors by number, as the program registers them at start.
namespace CursorTable {
void registerCursor(int number, const QCursor& cursor);
// A number never registered gives the default arrow.
QCursor cursor(int number);
// A cursor drawn pixel by pixel, made for the device pixel ratio: its pixels repeated, never
// smoothed, to the ratio's size, the hot spot moved with them where the platform takes it in
// device pixels (X), kept where it takes it in logical ones (Wayland).
// At 1 it is the picture itself.
QCursor pixelCursor(const QImage& picture, QPoint hotSpot, qreal ratio);
} // namespace CursorTable
