#include "jpeg_decoder.h"

#include "error.h"

#include <QFile>

// Stub: replaced by the libjpeg decoder.
void JpegDecoder::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file %1").arg(path));
    data_ = file.readAll();
}

QImage JpegDecoder::decode() const
{
    QImage image = QImage::fromData(data_, "JPG");
    if (image.isNull())
        throw Error(QStringLiteral("JPEG error #%1").arg(1));
    return image.convertToFormat(QImage::Format_RGB888);
}
