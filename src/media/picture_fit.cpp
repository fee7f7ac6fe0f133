#include "media/picture_fit.h"

#include "base/error.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Each aspect is a quotient formed in extended precision, then kept as a double.
double aspect(int width, int height)
{
    return double(static_cast<long double>(width) / static_cast<long double>(height));
}

// The nearest integer, a value exactly halfway going to the even one (the default rounding mode).
int nearest(long double value)
{
    return int(std::nearbyint(value));
}

// The source pixel that destination pixel i of n takes, sampling at pixel centres: whole
// source onto the whole destination, rows and columns dropped or repeated, never blended.
inline int sourceIndex(int i, int n, int sourceCount)
{
    return int((2 * qint64(i) + 1) * sourceCount / (2 * qint64(n)));
}

// Nearest-neighbour scaling straight from the source rows into a 32-bit picture.
QImage scaled(const QImage& source, QSize size)
{
    const int w = size.width();
    const int h = size.height();
    QImage target(w, h, QImage::Format_RGB32);
    if (w <= 0 || h <= 0)
        return target;
    if (target.isNull())
        throw Error(QStringLiteral("Out of memory"));

    QImage converted;
    const QImage* from = &source;
    const QImage::Format format = source.format();
    if (format != QImage::Format_Indexed8 && format != QImage::Format_RGB888
        && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32) {
        converted = source.convertToFormat(QImage::Format_RGB32);
        from = &converted;
    }

    const int sw = from->width();
    const int sh = from->height();
    std::vector<int> column(static_cast<size_t>(w));
    const int step = from->format() == QImage::Format_RGB888     ? 3
                     : from->format() == QImage::Format_Indexed8 ? 1
                                                                 : 4;
    for (int x = 0; x < w; ++x)
        column[size_t(x)] = sourceIndex(x, w, sw) * step;

    // Missing palette entries show black, as an unset colour does.
    QRgb palette[256];
    if (from->format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = from->colorTable();
        for (int i = 0; i < 256; ++i)
            palette[i] = 0xff000000u | (i < table.size() ? table[i] : 0u);
    }

    const qsizetype rowBytes = qsizetype(w) * 4;
    int previous = -1;
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        const int sy = sourceIndex(y, h, sh);
        if (sy == previous) {
            std::memcpy(out, target.constScanLine(y - 1), size_t(rowBytes));
            continue;
        }
        previous = sy;
        const uchar* in = from->constScanLine(sy);
        const int* col = column.data();
        switch (from->format()) {
        case QImage::Format_RGB888:
            for (int x = 0; x < w; ++x) {
                const uchar* p = in + col[x];
                out[x] = 0xff000000u | (QRgb(p[0]) << 16) | (QRgb(p[1]) << 8) | QRgb(p[2]);
            }
            break;
        case QImage::Format_Indexed8:
            for (int x = 0; x < w; ++x)
                out[x] = palette[in[col[x]]];
            break;
        default: // RGB32 and ARGB32: one 32-bit word a pixel, shown opaque
            for (int x = 0; x < w; ++x)
                out[x] = 0xff000000u | *reinterpret_cast<const QRgb*>(in + col[x]);
            break;
        }
    }
    return target;
}

} // namespace

QSize fittedSize(QSize picture, QSize box)
{
    const double a = aspect(box.width(), box.height());
    const double p = aspect(picture.width(), picture.height());
    if (a > p)
        return {nearest(static_cast<long double>(p) * box.height()), box.height()};
    if (a == p)
        return box;
    return {box.width(), nearest(box.width() / static_cast<long double>(p))};
}

QRect printedPlace(QSize picture, QSize printable)
{
    const QSize size = fittedSize(picture, printable);
    return {
        QPoint((printable.width() - size.width()) / 2, (printable.height() - size.height()) / 2),
        size};
}

QImage fittedImage(const QImage& source, QSize box)
{
    if (source.isNull())
        throw Error(QStringLiteral("Bitmap image is not valid"), Error::Kind::Damaged);
    return scaled(source, fittedSize(source.size(), box));
}
