#include "title/art_resources.h"

#include <QFile>
#include <QResource>
#include <QtEndian>
#include <cstring>

namespace {

// "QART", then width, height and QImage format as 32-bit little-endian numbers, then the rows.
constexpr char magic[4] = {'Q', 'A', 'R', 'T'};
constexpr qsizetype headerSize = 16;

QImage::Format embeddedFormat(const QImage& picture)
{
    return picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

} // namespace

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

bool ArtResources::write(const QImage& picture, const QString& path)
{
    const QImage rows = picture.convertToFormat(embeddedFormat(picture));
    QByteArray bytes(headerSize, '\0');
    std::memcpy(bytes.data(), magic, 4);
    qToLittleEndian<qint32>(rows.width(), bytes.data() + 4);
    qToLittleEndian<qint32>(rows.height(), bytes.data() + 8);
    qToLittleEndian<qint32>(qint32(rows.format()), bytes.data() + 12);
    for (int y = 0; y < rows.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(rows.constScanLine(y)),
                     qsizetype(rows.width()) * 4);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}
