#include "jpeg_maker.h"

#include <QBuffer>
#include <QPainter>

// Stub: replaced by libjpeg's encoder with every kind.
QByteArray makeJpeg(const QImage& picture, JpegKind, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", quality);
    return bytes;
}

QImage framedPicture(QSize size, QColor fill, QColor frame)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.setPen(frame);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}
