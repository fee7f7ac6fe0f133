// The panel shows every picture reduced by dropping rows and columns. A picture drawn for it
// reduces that way to what a smooth reduction gives, seen from a little way off; fine regular
// lines instead beat against the dropped rows into a pattern of their own. This measures the
// difference for every picture of the sample title, in every box and at every scale it is shown.

#include "media/jpeg_decoder.h"
#include "media/picture_fit.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

namespace {

const QString dataDir = QStringLiteral(QUINTARAL_SAMPLE_DATA);

// The light blur, in box pixels, and the side of the squares a local pattern is looked for in.
constexpr double blurSigma = 1.5;
constexpr int patchSize = 32;

// Luminance, one float a pixel.
struct Grey {
    int width = 0, height = 0;
    std::vector<float> v;
    float& at(int x, int y) { return v[size_t(y) * width + x]; }
    float at(int x, int y) const { return v[size_t(y) * width + x]; }
};

Grey luminance(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Grey g{rgb.width(), rgb.height(), std::vector<float>(size_t(rgb.width()) * rgb.height())};
    for (int y = 0; y < g.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < g.width; ++x)
            g.at(x, y) = 0.299f * float(qRed(line[x])) + 0.587f * float(qGreen(line[x]))
                         + 0.114f * float(qBlue(line[x]));
    }
    return g;
}

std::vector<float> gaussian(double sigma)
{
    const int radius = std::max(1, int(std::ceil(3 * sigma)));
    std::vector<float> k(size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += k[size_t(i + radius)] = float(std::exp(-i * i / (2 * sigma * sigma)));
    for (float& w : k)
        w = float(w / sum);
    return k;
}

// The weighted mean of count samples around centre (source pixel coordinates), clamped at the
// edges.
template <typename Sample>
float filtered(const std::vector<float>& kernel, double centre, int count, Sample sample)
{
    const int radius = int(kernel.size() / 2);
    const int mid = int(std::lround(centre));
    float sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += kernel[size_t(i + radius)] * sample(std::clamp(mid + i, 0, count - 1));
    return sum;
}

// The good reduction: a Gaussian of half the reduction factor, taken at the centre of each
// target pixel, where the panel's reduction takes its one source pixel.
Grey smoothReduction(const Grey& source, int width, int height)
{
    const double kx = double(source.width) / width, ky = double(source.height) / height;
    const std::vector<float> across = gaussian(0.5 * kx), down = gaussian(0.5 * ky);
    Grey rows{source.width, height, std::vector<float>(size_t(source.width) * height)};
    for (int y = 0; y < height; ++y) {
        const double centre = (y + 0.5) * ky - 0.5;
        for (int x = 0; x < source.width; ++x)
            rows.at(x, y) =
                filtered(down, centre, source.height, [&](int sy) { return source.at(x, sy); });
    }
    Grey out{width, height, std::vector<float>(size_t(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.at(x, y) = filtered(across, (x + 0.5) * kx - 0.5, source.width,
                                    [&](int sx) { return rows.at(sx, y); });
    return out;
}

// What the eye does from a little way off: a light blur over a pixel or so.
Grey blurred(const Grey& g)
{
    const std::vector<float> k = gaussian(blurSigma);
    Grey rows = g, out = g;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            rows.at(x, y) = filtered(k, x, g.width, [&](int sx) { return g.at(sx, y); });
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            out.at(x, y) = filtered(k, y, g.height, [&](int sy) { return rows.at(x, sy); });
    return out;
}

struct Stray {
    double whole = 0; // root mean square difference over the picture, in grey levels
    double patch = 0; // the same over the worst square of patchSize pixels
};

// How far the panel's reduction into box strays from the smooth one.
Stray stray(const QImage& picture, const Grey& grey, QSize box)
{
    const Grey nearest = blurred(luminance(fittedImage(picture, box)));
    const Grey smooth = blurred(smoothReduction(grey, nearest.width, nearest.height));
    Stray s;
    double total = 0;
    for (int py = 0; py < nearest.height; py += patchSize / 2) {
        for (int px = 0; px < nearest.width; px += patchSize / 2) {
            double sum = 0;
            int n = 0;
            for (int y = py; y < std::min(py + patchSize, nearest.height); ++y)
                for (int x = px; x < std::min(px + patchSize, nearest.width); ++x, ++n) {
                    const double d = nearest.at(x, y) - smooth.at(x, y);
                    sum += d * d;
                }
            if (n >= patchSize * patchSize / 4)
                s.patch = std::max(s.patch, std::sqrt(sum / n));
        }
    }
    for (size_t i = 0; i < nearest.v.size(); ++i) {
        const double d = nearest.v[i] - smooth.v[i];
        total += d * d;
    }
    s.whole = std::sqrt(total / double(nearest.v.size()));
    return s;
}

// The boxes of the panel, in logical pixels; each is also shown at twice its size on a
// screen at 200 %.
QSize boxFor(const QString& folder, const QString& file)
{
    if (folder == QLatin1String("imagens historicas"))
        return {385, 257};
    if (folder == QLatin1String("trevasc"))
        return {385, 321};
    if (file.startsWith(QLatin1String("mapa")))
        return {387, 369};
    if (file.startsWith(QLatin1String("band")))
        return {217, 145};
    return {387, 345};
}

// Past these, a picture shows a pattern in the panel that a smooth reduction does not have.
// Engravings hatched finer than the panel can carry stray 10 to 13 grey levels over the whole
// picture; pictures drawn for it stay under 6, maps, whose many letters have hard edges, too.
// A patch strays more where small bright dots (lit windows, stars) land on or off the kept
// rows, as they do in any reduced photograph.
constexpr double wholeLimit = 6.5;
constexpr double patchLimit = 28.0;

TEST(SamplePictures, ReduceInThePanelAsASmoothReductionDoes)
{
    struct Row {
        QString name;
        QSize box;
        Stray s;
    };
    std::vector<Row> rows;
    for (const QString& folder : {QStringLiteral("imagens"), QStringLiteral("imagens historicas"),
                                  QStringLiteral("trevasc")}) {
        const QDir dir(dataDir + QLatin1Char('/') + folder);
        const QStringList files = dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
        for (const QString& file : files) {
            JpegDecoder decoder;
            decoder.read(dir.filePath(file));
            const QImage picture = decoder.decode();
            ASSERT_FALSE(picture.isNull()) << file.toStdString();
            const Grey grey = luminance(picture);
            for (const int scale : {1, 2}) {
                const QSize box = boxFor(folder, file) * scale;
                rows.push_back({folder + QLatin1Char('/') + file, box, stray(picture, grey, box)});
            }
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.s.patch > b.s.patch; });
    std::cout << "Pictures whose panel reduction strays most from a smooth one (grey levels, "
                 "whole picture / worst "
              << patchSize << "-pixel patch):\n";
    for (size_t i = 0; i < std::min<size_t>(10, rows.size()); ++i)
        std::cout << "  " << rows[i].name.toStdString() << " in " << rows[i].box.width() << "x"
                  << rows[i].box.height() << ": " << rows[i].s.whole << " / " << rows[i].s.patch
                  << "\n";
    for (const Row& row : rows) {
        EXPECT_LE(row.s.patch, patchLimit)
            << row.name.toStdString() << " in " << row.box.width() << "x" << row.box.height();
        EXPECT_LE(row.s.whole, wholeLimit)
            << row.name.toStdString() << " in " << row.box.width() << "x" << row.box.height();
    }
}

} // namespace
