#pragma once

#include "title/art/art_kit.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <initializer_list>
#include <utility>

// The pieces the illustrated scenes are painted from: sky, water, hills, trees, towns.
namespace Scenes {

inline constexpr double pi = 3.14159265358979;

QLinearGradient vertical(double y0, double y1,
                         std::initializer_list<std::pair<double, QColor>> stops);
void sky(QPainter& p, QSizeF s, double horizon, const QColor& top, const QColor& low);
void sun(QPainter& p, QPointF c, double r, const QColor& core, const QColor& glow);
void clouds(QPainter& p, ArtKit::Rng& rng, QRectF area, int count, QColor colour);
// Water with ripples, smaller and denser toward the horizon.
void water(QPainter& p, ArtKit::Rng& rng, QRectF r, const QColor& far, const QColor& near,
           const QColor& glint);
// A glittering path on the water below a low sun.
void sunPath(QPainter& p, ArtKit::Rng& rng, double x, QRectF r, const QColor& colour);
void range(QPainter& p, ArtKit::Rng& rng, double x0, double x1, double baseY, double amp,
           double bottom, const QColor& top, const QColor& low, int detail = 7);
void palm(QPainter& p, ArtKit::Rng& rng, QPointF base, QPointF crown, double size,
          const QColor& trunkColour, const QColor& leaf);
// Rounded tree crowns packed along a band, darker below: a forest edge.
void forest(QPainter& p, ArtKit::Rng& rng, double x0, double x1, double top, double bottom,
            const QColor& dark, const QColor& light, double scale);
void windowGrid(QPainter& p, ArtKit::Rng& rng, QRectF r, double cellW, double cellH,
                const QColor& lit, const QColor& unlit, double litShare);
void skyline(QPainter& p, ArtKit::Rng& rng, QSizeF s, double ground, bool night);
// A whitewashed colonial facade with two bell towers and a curved pediment.
void church(QPainter& p, QRectF r, const QColor& wall, const QColor& trim, const QColor& door);
// A row of two-storey houses in strong colours with tiled roofs.
void houses(QPainter& p, ArtKit::Rng& rng, double x0, double x1, double ground, double height);
// A standing figure seen from afar, h tall from the feet up, in clothes of the given colour.
void figure(QPainter& p, QPointF feet, double h, const QColor& cloth);

} // namespace Scenes
