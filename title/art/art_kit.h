#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

// Small drawing helpers shared by every picture of the title.
namespace ArtKit {

// Deterministic generator, so every build draws the same pictures.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed ^ 0x9E3779B97F4A7C15ull) {}
    explicit Rng(const QString& name);
    std::uint64_t next();
    double uniform(double lo = 0.0, double hi = 1.0);
    int range(int lo, int hiInclusive);

private:
    std::uint64_t state;
};

// Smooth value noise in [0, 1] over a grid of the given cell size.
class ValueNoise {
public:
    ValueNoise(int width, int height, double cell, Rng& rng);
    double at(double x, double y) const;

private:
    int cols;
    int rows;
    double cell;
    std::vector<double> grid;
};

QColor mix(const QColor& a, const QColor& b, double t);
double clamp01(double v);
double smoothstep(double e0, double e1, double x);
// Coverage of one family of parallel engraved lines at a point: phase in line units, spacing
// in pixels; tone in [0, 1] sets how wide each line is cut; soft is the width in pixels over
// which a line's edge fades.
double hatchLines(double phase, double spacing, double tone, double soft = 1);

// Fills the image with paper of the given tone: blotches, grain and a few fibres. Scale is
// pixels per unit of the design, so a sheet drawn larger keeps its texture's size.
void paintPaper(QImage& image, const QColor& base, double strength, Rng& rng, double scale = 1);

// Adds fine film grain to a photograph-like picture.
void addGrain(QImage& image, double amount, Rng& rng);

// Darkens the corners a little, as an old lens or print does.
void vignette(QImage& image, double amount);

// A font of the given family, pixel size and weight.
QFont font(const QString& family, int pixelSize, bool bold = false, bool italic = false);

// The largest pixel size at which every text fits its width with this family.
int fitPixelSize(const QString& family, bool bold, bool italic, const std::vector<QString>& texts,
                 const std::vector<double>& widths, int maxSize);

// A jagged ridge from x0 to x1 around baseY, closed down to bottomY.
QPainterPath ridge(double x0, double x1, double baseY, double amplitude, double bottomY, Rng& rng,
                   int detail = 7);

} // namespace ArtKit
