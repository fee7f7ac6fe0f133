#include "media/bitmap_file.h"

#include "base/whole_file.h"

#include <QtEndian>

namespace {

void put16(QByteArray& out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

} // namespace

int bitmapFileDepth(int screenDepth)
{
    if (screenDepth <= 8)
        return 8;
    if (screenDepth <= 16)
        return 16;
    return screenDepth <= 24 ? 24 : 32;
}

void saveBitmapFile(const QImage& picture, int bitsPerPixel, const QString& path)
{
    const int bpp = bitmapFileDepth(bitsPerPixel);
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QImage indexed =
        bpp == 8 ? rgb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither) : QImage();
    const int width = rgb.width();
    const int height = rgb.height();
    const int colours = bpp == 8 ? 256 : 0;
    const quint32 rowBytes = ((quint32(width) * quint32(bpp) + 31) / 32) * 4;
    const quint32 headers = 14 + 40 + 4 * quint32(colours);
    const quint32 pixels = rowBytes * quint32(height);

    QByteArray out;
    out.reserve(qsizetype(headers + pixels));
    out.append("BM", 2);
    put32(out, headers + pixels);
    put32(out, 0);
    put32(out, headers);
    put32(out, 40);
    put32(out, quint32(width));
    put32(out, quint32(height)); // positive: the rows are stored bottom-up
    put16(out, 1);
    put16(out, quint16(bpp));
    put32(out, 0); // BI_RGB: uncompressed
    put32(out, pixels);
    put32(out, 3780); // 96 dots per inch
    put32(out, 3780);
    put32(out, quint32(colours));
    put32(out, 0);
    if (bpp == 8) {
        const QList<QRgb> table = indexed.colorTable();
        for (int i = 0; i < colours; ++i)
            put32(out, i < table.size() ? (table[i] & 0xffffffu) : 0u);
    }
    for (int y = height - 1; y >= 0; --y) {
        const qsizetype start = out.size();
        if (bpp == 8) {
            out.append(reinterpret_cast<const char*>(indexed.constScanLine(y)), width);
        } else {
            const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x];
                if (bpp == 16) {
                    put16(out, quint16(((qRed(p) >> 3) << 10) | ((qGreen(p) >> 3) << 5)
                                       | (qBlue(p) >> 3)));
                } else {
                    const char bgr[4] = {char(qBlue(p)), char(qGreen(p)), char(qRed(p)), 0};
                    out.append(bgr, bpp / 8);
                }
            }
        }
        out.append(QByteArray(qsizetype(rowBytes) - (out.size() - start), '\0'));
    }

    writeWholeFile(path, out);
}
