#include "title/art/art_kit.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ArtKit {

// FNV-1a of the UTF-16 text: Qt's own string hash differs between processors.
static std::uint64_t nameSeed(const QString& name)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const QChar c : name) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

Rng::Rng(const QString& name) : Rng(nameSeed(name)) {}

std::uint64_t Rng::next()
{
    // splitmix64: tiny, fast and identical on every platform.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform(double lo, double hi)
{
    return lo + (hi - lo) * (double(next() >> 11) / double(1ull << 53));
}

int Rng::range(int lo, int hiInclusive)
{
    return lo + int(next() % std::uint64_t(hiInclusive - lo + 1));
}

ValueNoise::ValueNoise(int width, int height, double cell, Rng& rng)
    : cols(int(width / cell) + 3), rows(int(height / cell) + 3), cell(cell),
      grid(size_t(cols) * rows)
{
    for (double& v : grid)
        v = rng.uniform();
}

double ValueNoise::at(double x, double y) const
{
    const double gx = std::clamp(x / cell, 0.0, double(cols - 2));
    const double gy = std::clamp(y / cell, 0.0, double(rows - 2));
    const int ix = std::min(int(gx), cols - 2);
    const int iy = std::min(int(gy), rows - 2);
    const double fx = smoothstep(0, 1, gx - ix);
    const double fy = smoothstep(0, 1, gy - iy);
    auto g = [&](int cx, int cy) { return grid[size_t(cy) * cols + cx]; };
    const double top = g(ix, iy) + (g(ix + 1, iy) - g(ix, iy)) * fx;
    const double bottom = g(ix, iy + 1) + (g(ix + 1, iy + 1) - g(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    t = clamp01(t);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double hatchLines(double phase, double spacing, double tone, double soft)
{
    if (tone <= 0.02)
        return 0;
    const double f = phase - std::floor(phase);
    const double halfWidth = 0.5 * tone * spacing;
    return clamp01((halfWidth - std::abs(f - 0.5) * spacing) / soft + 0.5);
}

double smoothstep(double e0, double e1, double x)
{
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

void paintPaper(QImage& image, const QColor& base, double strength, Rng& rng, double scale)
{
    const ValueNoise blotches(image.width(), image.height(), 60 * scale, rng);
    const ValueNoise mottle(image.width(), image.height(), 9 * scale, rng);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double n = (blotches.at(x, y) - 0.5) * 0.6 + (mottle.at(x, y) - 0.5) * 0.3
                             + (rng.uniform() - 0.5) * 0.35;
            const double k = 1.0 + n * strength;
            line[x] = qRgb(std::clamp(int(base.red() * k), 0, 255),
                           std::clamp(int(base.green() * k), 0, 255),
                           std::clamp(int(base.blue() * (k + n * strength * 0.3)), 0, 255));
        }
    }
    // Fibres: short faint curls, a little lighter or darker than the sheet.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int fibres = int(image.width() * image.height() / (900 * scale * scale));
    for (int i = 0; i < fibres; ++i) {
        const QPointF a(rng.uniform(0, image.width()), rng.uniform(0, image.height()));
        const double angle = rng.uniform(0, 6.283);
        const double len = rng.uniform(4, 14) * scale;
        const QPointF b = a + QPointF(std::cos(angle), std::sin(angle)) * len;
        const QPointF c = a + QPointF(std::cos(angle + 0.6), std::sin(angle + 0.6)) * len * 0.5;
        QPainterPath path(a);
        path.quadTo(c, b);
        const bool dark = rng.uniform() < 0.5;
        QColor fibre = dark ? base.darker(118) : base.lighter(106);
        fibre.setAlphaF(float(0.25 * strength / 0.1));
        p.setPen(QPen(fibre, 0.6 * scale));
        p.drawPath(path);
    }
}

void addGrain(QImage& image, double amount, Rng& rng)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int d = int((rng.uniform() - 0.5) * amount * 255);
            const QRgb c = line[x];
            line[x] = qRgba(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                            std::clamp(qBlue(c) + d, 0, 255), qAlpha(c));
        }
    }
}

void vignette(QImage& image, double amount)
{
    const double cx = image.width() / 2.0, cy = image.height() / 2.0;
    const double rmax = std::hypot(cx, cy);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double r = std::hypot(x - cx, y - cy) / rmax;
            const double k = 1.0 - amount * smoothstep(0.55, 1.05, r);
            const QRgb c = line[x];
            line[x] = qRgba(int(qRed(c) * k), int(qGreen(c) * k), int(qBlue(c) * k), qAlpha(c));
        }
    }
}

QFont font(const QString& family, int pixelSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int fitPixelSize(const QString& family, bool bold, bool italic, const std::vector<QString>& texts,
                 const std::vector<double>& widths, int maxSize)
{
    for (int size = maxSize; size > 6; --size) {
        const QFontMetricsF metrics(font(family, size, bold, italic));
        bool fits = true;
        for (size_t i = 0; i < texts.size() && fits; ++i)
            fits = metrics.horizontalAdvance(texts[i]) <= widths[i];
        if (fits)
            return size;
    }
    return 6;
}

QPainterPath ridge(double x0, double x1, double baseY, double amplitude, double bottomY, Rng& rng,
                   int detail)
{
    // Midpoint displacement: each halving adds finer, smaller bumps.
    std::vector<double> heights{baseY + rng.uniform(-amplitude, amplitude) * 0.5,
                                baseY + rng.uniform(-amplitude, amplitude) * 0.5};
    double spread = amplitude;
    for (int level = 0; level < detail; ++level) {
        std::vector<double> finer;
        for (size_t i = 0; i + 1 < heights.size(); ++i) {
            finer.push_back(heights[i]);
            finer.push_back((heights[i] + heights[i + 1]) / 2 + rng.uniform(-spread, spread));
        }
        finer.push_back(heights.back());
        heights.swap(finer);
        spread *= 0.55;
    }
    QPainterPath path(QPointF(x0, bottomY));
    for (size_t i = 0; i < heights.size(); ++i)
        path.lineTo(x0 + (x1 - x0) * double(i) / double(heights.size() - 1), heights[i]);
    path.lineTo(x1, bottomY);
    path.closeSubpath();
    return path;
}

} // namespace ArtKit
