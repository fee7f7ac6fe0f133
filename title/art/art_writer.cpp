#include "title/art/art_writer.h"

#include "media/art_resources.h"

#include <QtEndian>
#include <cstring>

namespace {

QImage::Format embeddedFormat(const QImage& picture)
{
    return picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

} // namespace

QByteArray ArtResources::encoded(const QImage& picture)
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
    return bytes;
}
