#include "controls/cursor_table.h"

#include <QGuiApplication>
#include <QHash>
#include <QPixmap>

namespace {
QHash<int, QCursor>& table()
{
    static QHash<int, QCursor> cursors;
    return cursors;
}
} // namespace

void CursorTable::registerCursor(int number, const QCursor& cursor)
{
    table().insert(number, cursor);
}

QCursor CursorTable::cursor(int number)
{
    return table().value(number, QCursor(Qt::ArrowCursor));
}

QCursor CursorTable::pixelCursor(const QImage& picture, QPoint hotSpot, qreal ratio)
{
    if (ratio == 1.0 || picture.isNull())
        return QCursor(QPixmap::fromImage(picture), hotSpot.x(), hotSpot.y());
    const QSize size(qRound(picture.width() * ratio), qRound(picture.height() * ratio));
    QPixmap scaled =
        QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    scaled.setDevicePixelRatio(ratio);
    // X places the hot spot on the picture's device pixels; Wayland takes it in the cursor
    // surface's logical pixels and scales it itself, so scaled again it would point beside.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return QCursor(scaled, hotSpot.x(), hotSpot.y());
    return QCursor(scaled, qRound(hotSpot.x() * ratio), qRound(hotSpot.y() * ratio));
}
