#include "media/art_resources.h"

#include <QResource>
#include <QtEndian>
#include <cstring>

QImage ArtResources::image(const QString& name)
{
    const QResource resource(QStringLiteral(":/art/") + name + QStringLiteral(".art"));
    // The art is stored uncompressed, so the picture can stand on the resource's own bytes.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < headerSize || std::memcmp(resource.data(), magic, 4) != 0)
        return {};
    const uchar* data = resource.data();
    const int width = qFromLittleEndian<qint32>(data + 4);
    const int height = qFromLittleEndian<qint32>(data + 8);
    const auto format = QImage::Format(qFromLittleEndian<qint32>(data + 12));
    if (width <= 0 || height <= 0
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || resource.size() != headerSize + qint64(width) * height * 4)
        return {};
    return QImage(data + headerSize, width, height, width * 4, format);
}

QPixmap ArtResources::pixmap(const QString& name)
{
    return QPixmap::fromImage(image(name));
}
