#include "title/art/landscapes.h"

#include "title/art/scene_parts.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

using namespace ArtKit;

namespace Scenes {

namespace {

// Rounded dune crests one behind the other, lit from the left.
void duneField(QPainter& p, Rng& rng, QSizeF s, double top, const QColor& lit, const QColor& shade,
               int rows)
{
    const double W = s.width(), H = s.height();
    for (int i = 0; i < rows; ++i) {
        const double t = rows == 1 ? 1.0 : double(i) / (rows - 1);
        const double base = top + (H - top) * (0.05 + 0.75 * t);
        QPainterPath dune(QPointF(-20, H));
        dune.lineTo(-20, base);
        const double phase = rng.uniform(0, 2 * pi);
        const double wave = rng.uniform(1.2, 2.2);
        for (double x = -20; x <= W + 20; x += 8)
            dune.lineTo(
                x,
                base - H * (0.03 + 0.04 * t) * (1 + std::sin(x / W * wave * 2 * pi + phase)) * 0.9);
        dune.lineTo(W + 20, H);
        dune.closeSubpath();
        QLinearGradient g(0, base - H * 0.08, W * 0.3, base + H * 0.15);
        g.setColorAt(0, mix(lit, QColor(240, 240, 250), 0.3 * (1 - t)));
        g.setColorAt(1, mix(shade, lit, 0.4 * (1 - t)));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(dune);
        // Wind ripples on the sand.
        p.setPen(QPen(shade.darker(110), 0.8));
        for (int k = 0; k < 40 + 40 * t; ++k) {
            const double x = rng.uniform(0, W), y = rng.uniform(base, std::min(H, base + H * 0.12));
            p.drawLine(QPointF(x, y), QPointF(x + rng.uniform(6, 18) * (0.5 + t), y + 1));
        }
    }
}

// A pool of still water lying between dunes.
void lagoon(QPainter& p, Rng& rng, QRectF r, const QColor& deep, const QColor& light)
{
    QPainterPath pool;
    pool.moveTo(r.left(), r.center().y());
    pool.cubicTo(r.left() + r.width() * 0.2, r.top(), r.right() - r.width() * 0.3,
                 r.top() - r.height() * 0.1, r.right(), r.center().y());
    pool.cubicTo(r.right() - r.width() * 0.2, r.bottom(), r.left() + r.width() * 0.3,
                 r.bottom() + r.height() * 0.1, r.left(), r.center().y());
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, deep);
    g.setColorAt(1, light);
    p.setPen(QPen(QColor(250, 246, 230, 200), 2));
    p.setBrush(g);
    p.drawPath(pool);
    p.save();
    p.setClipPath(pool);
    water(p, rng, r, QColor(0, 0, 0, 0), QColor(0, 0, 0, 0), QColor(255, 255, 255, 120));
    p.restore();
}

// A curtain of falling water between two points of a cliff's lip.
void fall(QPainter& p, Rng& rng, double x0, double x1, double top, double bottom)
{
    for (int i = 0; i < int((x1 - x0) * 3); ++i) {
        const double x = rng.uniform(x0, x1);
        QColor c(245, 248, 252, int(rng.uniform(80, 220)));
        p.setPen(QPen(c, rng.uniform(0.8, 2.6), Qt::SolidLine, Qt::RoundCap));
        const double len = (bottom - top) * rng.uniform(0.5, 1.0);
        const double y0 = top + rng.uniform(0, (bottom - top) - len);
        p.drawLine(QPointF(x, y0), QPointF(x + rng.uniform(-1.5, 1.5), y0 + len));
    }
    for (int i = 0; i < 14; ++i) {
        const QPointF c(rng.uniform(x0 - 30, x1 + 30), bottom + rng.uniform(-10, 10));
        QRadialGradient mist(c, (x1 - x0) * 0.6 + 30);
        mist.setColorAt(0, QColor(250, 252, 255, 110));
        mist.setColorAt(1, QColor(250, 252, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(mist);
        p.drawEllipse(c, (x1 - x0) * 0.6 + 30, (x1 - x0) * 0.25 + 14);
    }
}

// A rock wall with horizontal strata, from y top to bottom, its face lit toward the right.
QPainterPath cliffWall(QPainter& p, Rng& rng, double x0, double x1, double top, double bottom,
                       const QColor& light, const QColor& dark)
{
    QPainterPath wall(QPointF(x0, bottom));
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double x = x0 + (x1 - x0) * i / steps;
        wall.lineTo(x, top + rng.uniform(-1, 1) * (bottom - top) * 0.03);
    }
    wall.lineTo(x1, bottom);
    wall.closeSubpath();
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0, dark);
    g.setColorAt(1, light);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(wall);
    p.save();
    p.setClipPath(wall);
    for (double y = top; y < bottom; y += rng.uniform(6, 16)) {
        p.setPen(QPen(QColor(dark.red() / 2, dark.green() / 2, dark.blue() / 2, 90),
                      rng.uniform(0.8, 2.2)));
        p.drawLine(QPointF(x0, y), QPointF(x1, y + rng.uniform(-4, 4)));
    }
    p.restore();
    return wall;
}

// A grassy strip of cerrado with twisted low trees.
void cerrado(QPainter& p, Rng& rng, double W, double top, double bottom, int trees)
{
    p.fillRect(QRectF(0, top, W, bottom - top),
               vertical(top, bottom, {{0, QColor(190, 170, 90)}, {1, QColor(120, 120, 50)}}));
    for (int i = 0; i < trees; ++i) {
        const double x = rng.uniform(0, W);
        const double y = rng.uniform(top, bottom);
        const double h = (8 + (y - top) / (bottom - top) * 40) * rng.uniform(0.7, 1.3);
        p.setPen(QPen(QColor(70, 50, 30), h * 0.08, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + rng.uniform(-0.3, 0.3) * h, y - h * 0.7));
        p.setPen(Qt::NoPen);
        p.setBrush(mix(QColor(70, 100, 40), QColor(120, 140, 60), rng.uniform()));
        p.drawEllipse(QPointF(x + rng.uniform(-0.2, 0.2) * h, y - h * 0.8), h * 0.5, h * 0.28);
    }
}

// A tall fan palm of the wetlands and savannas (buriti), seen from afar.
void buriti(QPainter& p, QPointF base, double h, const QColor& leaf)
{
    p.setPen(QPen(QColor(90, 80, 60), h * 0.03, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, base - QPointF(0, h));
    const QPointF crown = base - QPointF(0, h);
    p.setPen(QPen(leaf, h * 0.012, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 22; ++i) {
        const double a = pi + i * pi / 21;
        p.drawLine(crown, crown + QPointF(std::cos(a), std::sin(a) * 0.8) * h * 0.22);
    }
}

// A wading stork with a black head and red neck band.
void stork(QPainter& p, QPointF feet, double h)
{
    p.setPen(QPen(QColor(30, 30, 30), h * 0.03));
    p.drawLine(feet, feet - QPointF(h * 0.05, h * 0.4));
    p.drawLine(feet + QPointF(h * 0.1, 0), feet - QPointF(-h * 0.03, h * 0.4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 246, 240));
    p.drawEllipse(feet - QPointF(-h * 0.0, h * 0.55), h * 0.22, h * 0.15);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(feet.x() + h * 0.08, feet.y() - h * 0.95, h * 0.06, h * 0.35));
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(feet.x() + h * 0.08, feet.y() - h * 0.68, h * 0.06, h * 0.08));
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(feet.x() + h * 0.11, feet.y() - h * 0.97), h * 0.06, h * 0.05);
    p.setPen(QPen(QColor(40, 40, 40), h * 0.03, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(feet.x() + h * 0.15, feet.y() - h * 0.97),
               QPointF(feet.x() + h * 0.4, feet.y() - h * 0.9));
}

// A star-shaped fort of stone bastions, seen from a low angle.
void fortress(QPainter& p, QRectF r, const QColor& stone)
{
    const double w = r.width(), h = r.height();
    p.setPen(QPen(stone.darker(160), 1));
    for (int i = 0; i < 5; ++i) {
        const double x = r.left() + w * i / 4.0;
        const bool bastion = i % 2 == 0;
        QPolygonF face;
        const double top = r.top() + (bastion ? 0 : h * 0.15);
        face << QPointF(x - w * 0.13, r.bottom()) << QPointF(x - w * 0.1, top)
             << QPointF(x + w * 0.1, top) << QPointF(x + w * 0.13, r.bottom());
        QLinearGradient g(x - w * 0.13, 0, x + w * 0.13, 0);
        g.setColorAt(0, stone.darker(bastion ? 105 : 125));
        g.setColorAt(1, stone.lighter(bastion ? 115 : 100));
        p.setBrush(g);
        p.drawPolygon(face);
        // Battlements and a sentry box on each bastion.
        p.setBrush(stone.lighter(120));
        for (double bx = x - w * 0.1; bx < x + w * 0.09; bx += w * 0.035)
            p.drawRect(QRectF(bx, top - h * 0.06, w * 0.02, h * 0.06));
        if (bastion) {
            p.drawRect(QRectF(x - w * 0.015, top - h * 0.2, w * 0.03, h * 0.14));
            p.setBrush(stone.darker(150));
            QPolygonF cap({QPointF(x - w * 0.022, top - h * 0.2), QPointF(x, top - h * 0.28),
                           QPointF(x + w * 0.022, top - h * 0.2)});
            p.drawPolygon(cap);
        }
    }
    // The gate in the middle curtain.
    p.setBrush(QColor(50, 40, 34));
    p.drawRoundedRect(QRectF(r.center().x() - w * 0.03, r.bottom() - h * 0.35, w * 0.06, h * 0.35),
                      w * 0.02, w * 0.02);
}

void flatSea(QPainter& p, Rng& rng, QRectF r, const QColor& far, const QColor& near)
{
    water(p, rng, r, far, near, QColor(255, 255, 255, 170));
}

// A small fishing raft with its triangular sail.
void jangada(QPainter& p, QPointF at, double size)
{
    p.setPen(QPen(QColor(90, 60, 40), size * 0.04));
    p.drawLine(at, at + QPointF(size, 0));
    p.setPen(QPen(QColor(80, 60, 40), size * 0.02));
    p.drawLine(at + QPointF(size * 0.45, 0), at + QPointF(size * 0.45, -size * 1.1));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 236));
    p.drawPolygon(
        QPolygonF({at + QPointF(size * 0.47, -size * 1.1), at + QPointF(size * 0.47, -size * 0.1),
                   at + QPointF(size * 1.05, -size * 0.15)}));
}

} // namespace

void dunesAtSunset(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.55;
    p.fillRect(QRectF(0, 0, W, hz + 2), vertical(0, hz,
                                                 {{0, QColor(60, 80, 150)},
                                                  {0.55, QColor(236, 150, 110)},
                                                  {1, QColor(255, 210, 140)}}));
    sun(p, {W * 0.72, hz - H * 0.06}, H * 0.04, QColor(255, 240, 200), QColor(255, 180, 90));
    flatSea(p, rng, QRectF(0, hz, W, H * 0.06), QColor(230, 160, 120), QColor(120, 120, 150));
    duneField(p, rng, s, hz + H * 0.02, QColor(250, 200, 150), QColor(170, 110, 90), 3);
    // People watching the sunset from the crest.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 30, 30));
    for (int i = 0; i < 9; ++i) {
        const double x = W * rng.uniform(0.2, 0.6), y = hz + H * rng.uniform(0.1, 0.16);
        p.drawEllipse(QPointF(x, y - H * 0.02), H * 0.005, H * 0.006);
        p.drawRect(QRectF(x - H * 0.004, y - H * 0.015, H * 0.008, H * 0.016));
    }
}

void lagoonDunes(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.32;
    sky(p, s, hz, QColor(40, 110, 200), QColor(200, 226, 244));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.18), 6, QColor(255, 255, 255, 230));
    duneField(p, rng, s, hz, QColor(252, 250, 242), QColor(200, 196, 190), 4);
    for (int i = 0; i < 4; ++i) {
        const double y = hz + H * (0.12 + i * 0.15);
        const double w = W * (0.18 + i * 0.08);
        lagoon(p, rng, QRectF(W * rng.uniform(0.0, 0.75) - w * 0.2, y, w, H * (0.04 + i * 0.025)),
               QColor(20, 110, 170), QColor(90, 200, 210));
    }
}

void goldenDunes(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.5;
    sky(p, s, hz, QColor(70, 130, 210), QColor(230, 230, 220));
    clouds(p, rng, QRectF(0, H * 0.06, W, H * 0.2), 4, QColor(255, 255, 255, 210));
    // The flat-topped serra behind the dunes.
    QPainterPath serra(QPointF(W * 0.05, hz + H * 0.02));
    serra.lineTo(W * 0.2, hz - H * 0.16);
    serra.lineTo(W * 0.62, hz - H * 0.17);
    serra.lineTo(W * 0.78, hz + H * 0.02);
    serra.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(hz - H * 0.17, hz, {{0, QColor(180, 100, 70)}, {1, QColor(120, 80, 70)}}));
    p.drawPath(serra);
    cerrado(p, rng, W, hz, hz + H * 0.08, 30);
    duneField(p, rng, s, hz + H * 0.05, QColor(246, 170, 90), QColor(190, 100, 50), 3);
}

void greenDunes(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.4;
    sky(p, s, hz, QColor(50, 120, 210), QColor(210, 230, 240));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.15), 5, QColor(255, 255, 255, 220));
    flatSea(p, rng, QRectF(0, hz, W, H * 0.08), QColor(40, 120, 170), QColor(60, 160, 180));
    duneField(p, rng, s, hz + H * 0.06, QColor(250, 236, 200), QColor(210, 180, 130), 2);
    lagoon(p, rng, QRectF(W * 0.1, H * 0.78, W * 0.7, H * 0.14), QColor(40, 90, 80),
           QColor(90, 150, 120));
    for (int i = 0; i < 5; ++i)
        palm(p, rng, {W * (0.75 + i * 0.06), H * 0.8}, {W * (0.74 + i * 0.06), H * 0.6}, H * 0.08,
             QColor(120, 95, 60), QColor(50, 120, 50));
}

void reefPools(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.3;
    sky(p, s, hz, QColor(60, 140, 220), QColor(210, 236, 246));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.16), 6, QColor(255, 255, 255, 230));
    p.fillRect(QRectF(0, hz, W, H - hz), vertical(hz, H,
                                                  {{0, QColor(20, 90, 150)},
                                                   {0.3, QColor(30, 160, 180)},
                                                   {1, QColor(120, 220, 210)}}));
    // Reef heads darken the shallow water, ringed by a paler rim.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 36; ++i) {
        const double t = rng.uniform();
        const QPointF c(rng.uniform(0, W), hz + H * (0.08 + 0.8 * t));
        const double r = H * (0.01 + 0.05 * t) * rng.uniform(0.6, 1.4);
        p.setBrush(QColor(170, 230, 220, 120));
        p.drawEllipse(c, r * 2.6, r * 0.9);
        p.setBrush(QColor(60, 100, 90, 170));
        p.drawEllipse(c, r * 1.8, r * 0.6);
    }
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0),
          QColor(255, 255, 255, 150));
    for (int i = 0; i < 4; ++i)
        jangada(p, {W * rng.uniform(0.1, 0.85), hz + H * rng.uniform(0.1, 0.5)},
                H * rng.uniform(0.04, 0.08));
}

void palmBeach(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.45;
    sky(p, s, hz, QColor(50, 130, 210), QColor(200, 230, 244));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(255, 255, 255, 220));
    flatSea(p, rng, QRectF(0, hz, W, H * 0.2), QColor(30, 120, 170), QColor(60, 190, 190));
    const double shore = hz + H * 0.2;
    p.fillRect(QRectF(0, shore, W, H - shore),
               vertical(shore, H, {{0, QColor(240, 226, 186)}, {1, QColor(220, 196, 150)}}));
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.drawLine(QPointF(0, shore), QPointF(W, shore + 4));
    for (int i = 0; i < 7; ++i) {
        const double x = W * (0.05 + i * 0.14) + rng.uniform(-20, 20);
        const double lean = rng.uniform(-0.08, 0.08) * W;
        palm(p, rng, {x, H * rng.uniform(0.94, 1.02)}, {x + lean, H * rng.uniform(0.22, 0.4)},
             H * rng.uniform(0.14, 0.2), QColor(130, 100, 60), QColor(40, 120, 50));
    }
}

void redCliffs(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.42;
    sky(p, s, hz, QColor(50, 120, 210), QColor(206, 230, 244));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 4, QColor(255, 255, 255, 220));
    flatSea(p, rng, QRectF(0, hz, W, H - hz), QColor(30, 110, 170), QColor(70, 180, 190));
    // The cliffs run from the left edge toward the horizon, with sand at their foot.
    QPainterPath sand(QPointF(0, H));
    sand.lineTo(0, H * 0.55);
    sand.cubicTo(W * 0.3, hz + H * 0.05, W * 0.6, hz + H * 0.02, W * 0.85, hz + 2);
    sand.cubicTo(W * 0.7, hz + H * 0.15, W * 0.6, H * 0.7, W * 0.55, H);
    sand.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(hz, H, {{0, QColor(236, 210, 170)}, {1, QColor(226, 196, 150)}}));
    p.drawPath(sand);
    QPainterPath cliff(QPointF(0, H * 0.62));
    cliff.lineTo(0, H * 0.3);
    cliff.cubicTo(W * 0.25, hz - H * 0.06, W * 0.55, hz - H * 0.04, W * 0.8, hz);
    cliff.cubicTo(W * 0.55, hz + H * 0.02, W * 0.3, H * 0.5, 0, H * 0.62);
    p.setBrush(vertical(
        H * 0.3, H * 0.6,
        {{0, QColor(200, 90, 50)}, {0.5, QColor(230, 140, 80)}, {1, QColor(170, 70, 40)}}));
    p.drawPath(cliff);
    p.save();
    p.setClipPath(cliff);
    for (int i = 0; i < 60; ++i) {
        const double x = rng.uniform(0, W * 0.8);
        p.setPen(QPen(QColor(140, 60, 30, 90), rng.uniform(1, 3)));
        p.drawLine(QPointF(x, H * 0.25), QPointF(x + rng.uniform(-8, 8), H * 0.65));
    }
    p.restore();
    p.setPen(QPen(QColor(60, 110, 50), 4));
    p.setBrush(Qt::NoBrush);
    QPainterPath brush(QPointF(0, H * 0.3));
    brush.cubicTo(W * 0.25, hz - H * 0.06, W * 0.55, hz - H * 0.04, W * 0.8, hz);
    p.drawPath(brush);
    for (int i = 0; i < 3; ++i)
        jangada(p, {W * rng.uniform(0.5, 0.9), hz + H * rng.uniform(0.25, 0.5)},
                H * rng.uniform(0.05, 0.08));
}

void surfBeach(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.4;
    sky(p, s, hz, QColor(70, 140, 210), QColor(220, 232, 240));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(255, 255, 255, 220));
    range(p, rng, W * 0.55, W + 10, hz - H * 0.1, H * 0.05, hz + 1, QColor(60, 110, 80),
          QColor(40, 90, 60));
    flatSea(p, rng, QRectF(0, hz, W, H * 0.3), QColor(30, 90, 140), QColor(50, 150, 170));
    // Rolling breakers.
    for (int b = 0; b < 4; ++b) {
        const double y = hz + H * (0.08 + b * 0.06);
        p.setPen(QPen(QColor(255, 255, 255, 230 - b * 30), 2 + b));
        QPainterPath crest(QPointF(0, y));
        for (double x = 0; x <= W; x += W / 40)
            crest.lineTo(x, y + std::sin(x / W * 9 + b * 1.7) * H * 0.006);
        p.setBrush(Qt::NoBrush);
        p.drawPath(crest);
    }
    const double shore = hz + H * 0.3;
    p.fillRect(QRectF(0, shore, W, H - shore),
               vertical(shore, H, {{0, QColor(226, 214, 180)}, {1, QColor(244, 236, 210)}}));
    duneField(p, rng, QSizeF(W, H), H * 0.8, QColor(250, 240, 210), QColor(220, 200, 160), 1);
    // Surfers carrying boards down the beach.
    for (int i = 0; i < 5; ++i) {
        const QPointF at(W * rng.uniform(0.1, 0.9), shore + H * rng.uniform(0.04, 0.12));
        const double h = H * 0.05;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 30, 30));
        p.drawEllipse(at - QPointF(0, h), h * 0.12, h * 0.12);
        p.drawRect(QRectF(at.x() - h * 0.1, at.y() - h * 0.9, h * 0.2, h * 0.9));
        p.setBrush(i % 2 ? QColor(240, 120, 40) : QColor(250, 250, 240));
        p.drawRoundedRect(QRectF(at.x() + h * 0.1, at.y() - h * 1.05, h * 0.16, h), h * 0.08,
                          h * 0.3);
    }
}

void promenade(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.42;
    sky(p, s, hz, QColor(90, 150, 220), QColor(240, 220, 200));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 4, QColor(255, 255, 255, 200));
    flatSea(p, rng, QRectF(0, hz, W, H * 0.14), QColor(40, 110, 160), QColor(70, 160, 170));
    const double shore = hz + H * 0.14;
    p.fillRect(QRectF(0, shore, W, H * 0.14), QColor(236, 222, 186));
    const double walk = shore + H * 0.14;
    p.fillRect(QRectF(0, walk, W, H - walk),
               vertical(walk, H, {{0, QColor(200, 120, 90)}, {1, QColor(170, 90, 70)}}));
    p.setPen(QPen(QColor(150, 70, 50), 1));
    for (double x = -W; x < W * 2; x += W / 18)
        p.drawLine(QPointF(x, walk), QPointF(x + (x - W / 2) * 0.6, H));
    // Lamps and palms along the edge of the walk.
    for (int i = 0; i < 6; ++i) {
        const double x = W * (0.08 + i * 0.17);
        p.setPen(QPen(QColor(60, 60, 70), 3));
        p.drawLine(QPointF(x, walk + H * 0.02), QPointF(x, walk - H * 0.22));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 240, 200));
        p.drawEllipse(QPointF(x, walk - H * 0.23), 6, 6);
        palm(p, rng, {x + W * 0.08, walk + H * 0.03}, {x + W * 0.07, walk - H * 0.3}, H * 0.1,
             QColor(130, 100, 60), QColor(40, 120, 50));
    }
}

void waterfallCerrado(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), lip = H * 0.3;
    sky(p, s, lip, QColor(70, 140, 210), QColor(230, 230, 220));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.14), 3, QColor(255, 255, 255, 220));
    cerrado(p, rng, W, lip - H * 0.06, lip + H * 0.02, 40);
    cliffWall(p, rng, 0, W, lip, H * 0.75, QColor(190, 120, 80), QColor(110, 70, 50));
    fall(p, rng, W * 0.3, W * 0.42, lip, H * 0.75);
    fall(p, rng, W * 0.55, W * 0.6, lip + H * 0.02, H * 0.75);
    flatSea(p, rng, QRectF(0, H * 0.75, W, H * 0.25), QColor(60, 90, 70), QColor(30, 60, 40));
    forest(p, rng, -20, W * 0.2, H * 0.7, H, QColor(30, 60, 30), QColor(90, 130, 60), H * 0.04);
    forest(p, rng, W * 0.85, W + 20, H * 0.68, H, QColor(30, 60, 30), QColor(90, 130, 60),
           H * 0.04);
}

void brideVeil(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), lip = H * 0.2;
    sky(p, s, lip, QColor(60, 130, 210), QColor(220, 230, 236));
    cerrado(p, rng, W, lip - H * 0.04, lip + H * 0.01, 25);
    cliffWall(p, rng, 0, W, lip, H, QColor(200, 100, 60), QColor(120, 50, 30));
    fall(p, rng, W * 0.46, W * 0.52, lip, H * 0.85);
    forest(p, rng, -20, W + 20, H * 0.85, H, QColor(30, 60, 30), QColor(90, 130, 60), H * 0.035);
}

void horseshoeFall(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), lip = H * 0.4;
    sky(p, s, lip, QColor(80, 140, 210), QColor(230, 228, 214));
    cerrado(p, rng, W, lip - H * 0.08, lip, 40);
    QPainterPath rock(QPointF(0, lip));
    rock.quadTo(W / 2, lip + H * 0.12, W, lip);
    rock.lineTo(W, H * 0.72);
    rock.quadTo(W / 2, H * 0.8, 0, H * 0.72);
    rock.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(lip, H * 0.8, {{0, QColor(150, 110, 70)}, {1, QColor(80, 60, 40)}}));
    p.drawPath(rock);
    for (int i = 0; i < 5; ++i) {
        const double x0 = W * (0.1 + i * 0.17);
        fall(p, rng, x0, x0 + W * 0.09, lip + H * 0.05, H * 0.75);
    }
    flatSea(p, rng, QRectF(0, H * 0.75, W, H * 0.25), QColor(90, 110, 90), QColor(40, 60, 40));
}

void canyonWithFall(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height();
    sky(p, s, H * 0.35, QColor(120, 150, 190), QColor(230, 230, 230));
    clouds(p, rng, QRectF(0, H * 0.1, W, H * 0.2), 4, QColor(250, 250, 250, 200));
    range(p, rng, -10, W + 10, H * 0.3, H * 0.02, H * 0.4, QColor(110, 140, 100),
          QColor(90, 120, 80));
    // Two walls of basalt plunging into a forested gorge.
    QPainterPath left(QPointF(0, H * 0.32));
    left.lineTo(W * 0.35, H * 0.34);
    left.lineTo(W * 0.42, H * 0.9);
    left.lineTo(0, H);
    left.closeSubpath();
    QPainterPath right(QPointF(W, H * 0.3));
    right.lineTo(W * 0.55, H * 0.35);
    right.lineTo(W * 0.48, H * 0.9);
    right.lineTo(W, H);
    right.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(W * 0.3, H * 0.35, W * 0.35, H * 0.65), QColor(40, 60, 40));
    forest(p, rng, W * 0.3, W * 0.65, H * 0.7, H, QColor(20, 50, 26), QColor(70, 120, 60),
           H * 0.025);
    for (const QPainterPath* wall : {&left, &right}) {
        p.setBrush(vertical(H * 0.3, H, {{0, QColor(110, 100, 90)}, {1, QColor(50, 46, 44)}}));
        p.drawPath(*wall);
        p.save();
        p.setClipPath(*wall);
        for (int i = 0; i < 90; ++i) {
            const double x = rng.uniform(0, W);
            p.setPen(QPen(QColor(30, 30, 30, 80), rng.uniform(1, 3)));
            p.drawLine(QPointF(x, H * 0.3), QPointF(x + rng.uniform(-10, 10), H));
        }
        p.restore();
        p.setPen(Qt::NoPen);
    }
    // Green of the plateau edge.
    p.setPen(QPen(QColor(80, 120, 60), 6));
    p.drawLine(QPointF(0, H * 0.32), QPointF(W * 0.35, H * 0.34));
    p.drawLine(QPointF(W, H * 0.3), QPointF(W * 0.55, H * 0.35));
    fall(p, rng, W * 0.3, W * 0.32, H * 0.345, H * 0.8);
}

void riverCanyon(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.35;
    sky(p, s, hz, QColor(60, 130, 210), QColor(220, 230, 236));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.15), 4, QColor(255, 255, 255, 220));
    cliffWall(p, rng, -10, W * 0.4, hz - H * 0.05, H * 0.75, QColor(200, 150, 100),
              QColor(120, 80, 60));
    cliffWall(p, rng, W * 0.62, W + 10, hz - H * 0.08, H * 0.75, QColor(210, 160, 110),
              QColor(140, 90, 60));
    range(p, rng, W * 0.35, W * 0.7, hz + H * 0.04, H * 0.03, hz + H * 0.1, QColor(150, 120, 90),
          QColor(130, 100, 80));
    QPainterPath river(QPointF(W * 0.4, hz + H * 0.1));
    river.lineTo(W * 0.62, hz + H * 0.1);
    river.lineTo(W + 10, H);
    river.lineTo(-10, H);
    river.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(hz, H, {{0, QColor(60, 150, 120)}, {1, QColor(20, 90, 80)}}));
    p.drawPath(river);
    p.fillRect(QRectF(0, H * 0.75, W, H * 0.25),
               vertical(H * 0.75, H, {{0, QColor(30, 110, 90)}, {1, QColor(16, 70, 60)}}));
    water(p, rng, QRectF(0, hz + H * 0.1, W, H), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0),
          QColor(255, 255, 255, 130));
    // A tour boat with its wake.
    const QPointF boat(W * 0.5, H * 0.82);
    p.setPen(QPen(QColor(255, 255, 255, 180), 2));
    p.drawLine(boat + QPointF(-W * 0.02, 8), boat + QPointF(-W * 0.15, 40));
    p.drawLine(boat + QPointF(W * 0.1, 8), boat + QPointF(W * 0.22, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 236));
    p.drawRect(QRectF(boat.x(), boat.y() - 14, W * 0.08, 16));
    p.setBrush(QColor(30, 80, 150));
    p.drawRect(QRectF(boat.x() - 6, boat.y(), W * 0.08 + 12, 8));
    p.setBrush(QColor(200, 60, 40));
    p.drawRect(QRectF(boat.x() + 2, boat.y() - 22, W * 0.08 - 4, 8));
}

void riverTown(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.5;
    sky(p, s, hz, QColor(80, 140, 210), QColor(230, 226, 210));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(255, 255, 255, 210));
    forest(p, rng, -20, W + 20, hz - H * 0.08, hz, QColor(40, 80, 40), QColor(110, 150, 80),
           H * 0.025);
    houses(p, rng, W * 0.05, W * 0.7, hz + H * 0.01, H * 0.06);
    // The old gameleira tree on the bank, wider than any house.
    p.setPen(QPen(QColor(80, 60, 40), W * 0.02, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(W * 0.82, hz + H * 0.05), QPointF(W * 0.8, hz - H * 0.12));
    forest(p, rng, W * 0.68, W * 0.95, hz - H * 0.3, hz - H * 0.1, QColor(40, 90, 40),
           QColor(120, 170, 80), H * 0.05);
    // The brown river mirrors the bank before it breaks into ripples.
    const QRectF river(0, hz + H * 0.02, W, H - hz);
    p.fillRect(river,
               vertical(river.top(), H, {{0, QColor(150, 130, 100)}, {1, QColor(110, 80, 56)}}));
    p.save();
    p.setOpacity(0.35);
    p.translate(0, 2 * river.top());
    p.scale(1, -1);
    forest(p, rng, -20, W + 20, hz - H * 0.08, hz, QColor(40, 80, 40), QColor(110, 150, 80),
           H * 0.025);
    p.restore();
    water(p, rng, river, QColor(0, 0, 0, 0), QColor(0, 0, 0, 0), QColor(255, 240, 220, 150));
    // A canoe with a boatman poling upstream.
    const QPointF canoe(W * 0.35, hz + H * 0.25);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 40, 24));
    QPainterPath hull(canoe);
    hull.quadTo(canoe + QPointF(W * 0.1, H * 0.03), canoe + QPointF(W * 0.2, 0));
    hull.closeSubpath();
    p.drawPath(hull);
    p.setBrush(QColor(40, 30, 30));
    p.drawRect(QRectF(canoe.x() + W * 0.15, canoe.y() - H * 0.07, W * 0.012, H * 0.07));
    p.drawEllipse(QPointF(canoe.x() + W * 0.156, canoe.y() - H * 0.08), W * 0.008, W * 0.008);
    p.setPen(QPen(QColor(60, 40, 30), 2));
    p.drawLine(canoe + QPointF(W * 0.12, -H * 0.1), canoe + QPointF(W * 0.22, H * 0.05));
}

void rubberForest(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height();
    p.fillRect(
        QRectF(0, 0, W, H),
        vertical(0, H,
                 {{0, QColor(90, 140, 80)}, {0.6, QColor(40, 80, 40)}, {1, QColor(50, 40, 26)}}));
    // Light falling through the canopy.
    for (int i = 0; i < 8; ++i) {
        const double x = rng.uniform(0, W);
        QLinearGradient g(x, 0, x + W * 0.1, H);
        g.setColorAt(0, QColor(255, 250, 210, 90));
        g.setColorAt(1, QColor(255, 250, 210, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(QPolygonF({{x, 0}, {x + W * 0.03, 0}, {x + W * 0.14, H}, {x + W * 0.08, H}}));
    }
    forest(p, rng, -20, W + 20, 0, H * 0.25, QColor(30, 70, 30), QColor(110, 160, 80), H * 0.06);
    // Trunks, the nearest ones with the spiral cuts of the tappers and a cup.
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const double x = W * rng.uniform(0, 1);
        const double w = W * (0.015 + 0.05 * t);
        const QColor bark = mix(QColor(90, 100, 80), QColor(120, 100, 80), t);
        p.setPen(Qt::NoPen);
        QLinearGradient g(x - w, 0, x + w, 0);
        g.setColorAt(0, bark.darker(150));
        g.setColorAt(0.4, bark.lighter(115));
        g.setColorAt(1, bark.darker(170));
        p.setBrush(g);
        p.drawRect(QRectF(x - w, 0, 2 * w, H));
        if (t > 0.6) {
            p.setPen(QPen(QColor(240, 236, 220), 1.5));
            for (int k = 0; k < 6; ++k) {
                const double y = H * 0.55 + k * w * 0.35;
                p.drawLine(QPointF(x - w, y), QPointF(x + w, y + w * 0.5));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 50, 40));
            p.drawRect(QRectF(x - w * 0.25, H * 0.55 + 7 * w * 0.35, w * 0.5, w * 0.4));
        }
    }
    // Ferns on the forest floor.
    p.setPen(QPen(QColor(60, 110, 50), 2));
    for (int i = 0; i < 160; ++i) {
        const QPointF at(rng.uniform(0, W), rng.uniform(H * 0.85, H));
        p.drawLine(at, at + QPointF(rng.uniform(-14, 14), -rng.uniform(8, 26)));
    }
}

void wideRiverSunset(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.56;
    p.fillRect(QRectF(0, 0, W, hz + 2), vertical(0, hz,
                                                 {{0, QColor(70, 60, 120)},
                                                  {0.6, QColor(240, 130, 70)},
                                                  {1, QColor(255, 200, 110)}}));
    sun(p, {W * 0.6, hz - H * 0.04}, H * 0.05, QColor(255, 230, 170), QColor(255, 150, 60));
    clouds(p, rng, QRectF(0, H * 0.1, W, H * 0.2), 4, QColor(250, 150, 120, 140));
    forest(p, rng, -20, W + 20, hz - H * 0.04, hz + 1, QColor(40, 30, 30), QColor(70, 50, 40),
           H * 0.015);
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(230, 140, 80), QColor(80, 50, 50),
          QColor(255, 210, 150, 180));
    sunPath(p, rng, W * 0.6, QRectF(0, hz, W, H - hz), QColor(255, 220, 150));
    // River boats with their roofs and hammock decks, in silhouette.
    for (int i = 0; i < 3; ++i) {
        const QPointF b(W * (0.1 + i * 0.3), hz + H * (0.08 + i * 0.08));
        const double L = W * (0.1 + i * 0.04);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 20, 24));
        p.drawRect(QRectF(b.x(), b.y() - L * 0.08, L, L * 0.1));
        p.drawRect(QRectF(b.x() + L * 0.1, b.y() - L * 0.2, L * 0.75, L * 0.12));
        p.drawRect(QRectF(b.x() + L * 0.05, b.y() - L * 0.23, L * 0.85, L * 0.03));
    }
}

void savannaRiver(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.5;
    sky(p, s, hz, QColor(70, 140, 210), QColor(226, 230, 224));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.25), 6, QColor(255, 255, 255, 220));
    p.fillRect(
        QRectF(0, hz, W, H * 0.12),
        vertical(hz, hz + H * 0.12, {{0, QColor(170, 170, 100)}, {1, QColor(140, 150, 80)}}));
    for (int i = 0; i < 14; ++i)
        buriti(p, {W * rng.uniform(0, 1), hz + H * rng.uniform(0.02, 0.1)},
               H * rng.uniform(0.08, 0.16), QColor(60, 110, 50));
    p.fillRect(QRectF(0, hz + H * 0.12, W, H), QColor(90, 110, 120));
    water(p, rng, QRectF(0, hz + H * 0.12, W, H - hz), QColor(120, 140, 150), QColor(50, 70, 80),
          QColor(255, 255, 255, 160));
    // A sandbar in the dry season.
    QPainterPath bar(QPointF(W * 0.2, H * 0.8));
    bar.cubicTo(W * 0.35, H * 0.74, W * 0.65, H * 0.74, W * 0.85, H * 0.82);
    bar.cubicTo(W * 0.6, H * 0.85, W * 0.4, H * 0.85, W * 0.2, H * 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 220, 180));
    p.drawPath(bar);
}

void delta(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.25;
    sky(p, s, hz, QColor(80, 140, 210), QColor(220, 230, 236));
    clouds(p, rng, QRectF(0, H * 0.02, W, H * 0.12), 5, QColor(255, 255, 255, 220));
    p.fillRect(QRectF(0, hz, W, H - hz),
               vertical(hz, H, {{0, QColor(120, 150, 150)}, {1, QColor(110, 120, 100)}}));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0),
          QColor(255, 255, 255, 130));
    // Mangrove islands between the channels, larger toward the viewer.
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const double y = hz + (H - hz) * (0.05 + 0.8 * t);
        const double x = W * rng.uniform(-0.1, 0.8);
        const double w = W * (0.2 + 0.3 * t), h = (H - hz) * (0.03 + 0.08 * t);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 214, 170));
        p.drawEllipse(QRectF(x - w * 0.05, y - h * 0.1, w * 1.1, h * 1.2));
        p.save();
        QPainterPath isle;
        isle.addEllipse(QRectF(x, y - h * 0.8, w, h * 1.2));
        p.setClipPath(isle);
        forest(p, rng, x, x + w, y - h * 0.8, y + h * 0.4, QColor(30, 70, 40), QColor(90, 140, 70),
               std::max(3.0, h * 0.35));
        p.restore();
    }
}

void wetland(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.5;
    sky(p, s, hz, QColor(90, 150, 210), QColor(236, 232, 214));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.25), 6, QColor(255, 255, 255, 220));
    forest(p, rng, -20, W + 20, hz - H * 0.05, hz + 1, QColor(50, 90, 50), QColor(120, 160, 90),
           H * 0.02);
    p.fillRect(QRectF(0, hz, W, H - hz), QColor(110, 140, 150));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(160, 180, 190), QColor(60, 90, 90),
          QColor(255, 255, 255, 160));
    // Floating water hyacinths and grass tufts.
    for (int i = 0; i < 90; ++i) {
        const double t = rng.uniform();
        const QPointF c(rng.uniform(0, W), hz + (H - hz) * (0.1 + 0.85 * t));
        const double r = H * (0.005 + 0.02 * t);
        p.setPen(Qt::NoPen);
        p.setBrush(mix(QColor(60, 120, 50), QColor(100, 150, 60), rng.uniform()));
        p.drawEllipse(c, r * 2, r * 0.8);
        if (rng.uniform() < 0.3) {
            p.setBrush(QColor(170, 140, 210));
            p.drawEllipse(c - QPointF(0, r * 0.6), r * 0.4, r * 0.4);
        }
    }
    for (int i = 0; i < 5; ++i)
        stork(p, {W * (0.15 + i * 0.17) + rng.uniform(-20, 20), hz + H * rng.uniform(0.1, 0.3)},
              H * rng.uniform(0.1, 0.16));
}

void wetlandSunset(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.6;
    p.fillRect(
        QRectF(0, 0, W, hz + 2),
        vertical(0, hz,
                 {{0, QColor(40, 40, 90)}, {0.5, QColor(200, 80, 80)}, {1, QColor(255, 180, 90)}}));
    sun(p, {W * 0.35, hz - H * 0.03}, H * 0.045, QColor(255, 220, 150), QColor(255, 140, 60));
    for (int i = 0; i < 8; ++i)
        buriti(p, {W * rng.uniform(0.5, 1.0), hz + 1}, H * rng.uniform(0.12, 0.22),
               QColor(30, 20, 30));
    forest(p, rng, -20, W + 20, hz - H * 0.03, hz + 1, QColor(30, 20, 30), QColor(50, 30, 40),
           H * 0.012);
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(230, 130, 90), QColor(40, 30, 50),
          QColor(255, 200, 140, 170));
    sunPath(p, rng, W * 0.35, QRectF(0, hz, W, H - hz), QColor(255, 210, 140));
    // Birds flying home.
    p.setPen(QPen(QColor(30, 20, 30), 1.6));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 14; ++i) {
        const QPointF b(W * rng.uniform(0.1, 0.9), H * rng.uniform(0.1, 0.4));
        const double w = H * rng.uniform(0.01, 0.02);
        QPainterPath bird(b + QPointF(-w, -w * 0.4));
        bird.quadTo(b + QPointF(-w * 0.4, -w * 0.6), b);
        bird.quadTo(b + QPointF(w * 0.4, -w * 0.6), b + QPointF(w, -w * 0.4));
        p.drawPath(bird);
    }
}

void clearRiver(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), surface = H * 0.22;
    // Seen half under water: forest above the line, stones and fish below.
    sky(p, s, surface, QColor(120, 170, 200), QColor(200, 220, 200));
    forest(p, rng, -20, W + 20, 0, surface, QColor(40, 80, 40), QColor(120, 170, 90), H * 0.04);
    p.fillRect(QRectF(0, surface, W, H - surface),
               vertical(surface, H, {{0, QColor(90, 180, 170)}, {1, QColor(40, 110, 100)}}));
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.drawLine(QPointF(0, surface), QPointF(W, surface));
    for (int i = 0; i < 50; ++i) {
        const double t = rng.uniform();
        const QPointF c(rng.uniform(0, W), H * (0.75 + 0.25 * t));
        p.setPen(Qt::NoPen);
        p.setBrush(mix(QColor(140, 160, 120), QColor(90, 110, 80), rng.uniform()));
        p.drawEllipse(c, H * (0.02 + 0.03 * t), H * (0.012 + 0.015 * t));
    }
    // Green weed swaying in the current.
    p.setPen(QPen(QColor(60, 140, 60), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 40; ++i) {
        const double x = rng.uniform(0, W);
        QPainterPath weed(QPointF(x, H));
        weed.quadTo(x + rng.uniform(-20, 20), H * 0.85, x + rng.uniform(10, 30), H * 0.72);
        p.setBrush(Qt::NoBrush);
        p.drawPath(weed);
    }
    // A shoal of golden fish.
    for (int i = 0; i < 12; ++i) {
        const QPointF c(rng.uniform(0.1, 0.9) * W, rng.uniform(0.35, 0.7) * H);
        const double L = H * rng.uniform(0.05, 0.09);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 170, 70));
        p.drawEllipse(c, L * 0.5, L * 0.18);
        p.drawPolygon(QPolygonF({c + QPointF(-L * 0.45, 0), c + QPointF(-L * 0.75, -L * 0.18),
                                 c + QPointF(-L * 0.75, L * 0.18)}));
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(c + QPointF(L * 0.32, -L * 0.03), L * 0.03, L * 0.03);
    }
    // Sun rays under the surface.
    for (int i = 0; i < 6; ++i) {
        const double x = rng.uniform(0, W);
        QLinearGradient g(x, surface, x, H);
        g.setColorAt(0, QColor(255, 255, 230, 70));
        g.setColorAt(1, QColor(255, 255, 230, 0));
        p.setBrush(g);
        p.drawPolygon(QPolygonF(
            {{x, surface}, {x + W * 0.02, surface}, {x + W * 0.08, H}, {x + W * 0.03, H}}));
    }
}

void buffaloPlain(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.55;
    sky(p, s, hz, QColor(70, 130, 200), QColor(236, 226, 200));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.3), 6, QColor(255, 255, 255, 220));
    p.fillRect(QRectF(0, hz, W, H - hz),
               vertical(hz, H, {{0, QColor(150, 170, 90)}, {1, QColor(90, 120, 50)}}));
    for (int i = 0; i < 6; ++i)
        buriti(p, {W * rng.uniform(0, 1), hz + 2}, H * rng.uniform(0.06, 0.1), QColor(60, 100, 50));
    flatSea(p, rng, QRectF(0, H * 0.72, W, H * 0.08), QColor(140, 160, 170), QColor(100, 130, 140));
    // Water buffalo grazing: heavy bodies and swept-back horns.
    for (int i = 0; i < 6; ++i) {
        const double t = rng.uniform(0.3, 1);
        const QPointF c(W * rng.uniform(0.05, 0.95), hz + (H - hz) * (0.1 + 0.8 * t));
        const double L = H * 0.12 * t;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 36, 36));
        p.drawRoundedRect(QRectF(c.x() - L / 2, c.y() - L * 0.5, L, L * 0.42), L * 0.15, L * 0.15);
        p.drawEllipse(QPointF(c.x() + L * 0.55, c.y() - L * 0.3), L * 0.14, L * 0.12);
        for (const double lx : {-0.4, -0.25, 0.25, 0.4})
            p.drawRect(QRectF(c.x() + L * lx, c.y() - L * 0.1, L * 0.07, L * 0.25));
        p.setPen(QPen(QColor(80, 70, 60), L * 0.04, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() + L * 0.4, c.y() - L * 0.55, L * 0.3, L * 0.3), 0, 180 * 16);
    }
}

void tepui(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.6;
    sky(p, s, hz, QColor(80, 120, 170), QColor(220, 224, 226));
    // The table mountain: vertical walls under a flat top, half in cloud.
    QPainterPath mesa(QPointF(W * 0.1, hz));
    mesa.lineTo(W * 0.2, H * 0.3);
    mesa.lineTo(W * 0.25, H * 0.26);
    mesa.lineTo(W * 0.8, H * 0.27);
    mesa.lineTo(W * 0.86, H * 0.33);
    mesa.lineTo(W * 0.95, hz);
    mesa.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(H * 0.26, hz, {{0, QColor(90, 80, 90)}, {1, QColor(60, 70, 60)}}));
    p.drawPath(mesa);
    p.save();
    p.setClipPath(mesa);
    for (int i = 0; i < 120; ++i) {
        const double x = rng.uniform(W * 0.1, W * 0.95);
        p.setPen(QPen(QColor(40, 40, 50, 90), rng.uniform(1, 4)));
        p.drawLine(QPointF(x, H * 0.26), QPointF(x + rng.uniform(-4, 4), hz));
    }
    p.restore();
    fall(p, rng, W * 0.62, W * 0.63, H * 0.28, H * 0.5);
    clouds(p, rng, QRectF(W * 0.1, H * 0.3, W * 0.8, H * 0.1), 6, QColor(250, 250, 250, 200));
    p.fillRect(QRectF(0, hz, W, H - hz),
               vertical(hz, H, {{0, QColor(110, 140, 90)}, {1, QColor(60, 90, 50)}}));
    range(p, rng, -10, W + 10, hz + H * 0.04, H * 0.03, H, QColor(80, 110, 70), QColor(50, 80, 40));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.12), 4, QColor(255, 255, 255, 220));
}

void tableHill(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.62;
    sky(p, s, hz, QColor(240, 170, 100), QColor(255, 220, 160));
    p.fillRect(QRectF(0, 0, W, H * 0.35),
               vertical(0, H * 0.35, {{0, QColor(70, 90, 160)}, {1, QColor(240, 170, 100, 0)}}));
    range(p, rng, -10, W + 10, hz - H * 0.05, H * 0.03, hz + 2, QColor(150, 110, 110),
          QColor(120, 90, 90));
    QPainterPath hill(QPointF(W * 0.25, hz + 2));
    hill.lineTo(W * 0.38, H * 0.34);
    hill.lineTo(W * 0.66, H * 0.32);
    hill.lineTo(W * 0.8, hz + 2);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(H * 0.32, hz, {{0, QColor(120, 70, 60)}, {1, QColor(70, 50, 50)}}));
    p.drawPath(hill);
    p.fillRect(QRectF(0, hz, W, H - hz), QColor(80, 70, 50));
    cerrado(p, rng, W, hz, H, 60);
    p.fillRect(QRectF(0, hz, W, H - hz), QColor(80, 50, 40, 90));
}

void rockDome(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.7;
    sky(p, s, hz, QColor(60, 120, 200), QColor(220, 230, 236));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.15), 4, QColor(255, 255, 255, 220));
    QPainterPath rock(QPointF(W * 0.2, hz));
    rock.cubicTo(W * 0.25, H * 0.3, W * 0.42, H * 0.14, W * 0.55, H * 0.15);
    rock.cubicTo(W * 0.62, H * 0.16, W * 0.66, H * 0.3, W * 0.72, hz);
    rock.closeSubpath();
    QLinearGradient g(W * 0.2, 0, W * 0.72, 0);
    g.setColorAt(0, QColor(120, 130, 150));
    g.setColorAt(0.6, QColor(190, 196, 206));
    g.setColorAt(1, QColor(110, 120, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(rock);
    p.save();
    p.setClipPath(rock);
    for (int i = 0; i < 30; ++i) {
        const double x = rng.uniform(W * 0.25, W * 0.7);
        p.setPen(QPen(QColor(70, 80, 100, 100), rng.uniform(1, 3)));
        p.drawLine(QPointF(x, H * 0.15), QPointF(x + rng.uniform(-20, 20), hz));
    }
    p.restore();
    range(p, rng, -10, W + 10, hz - H * 0.06, H * 0.04, hz + H * 0.05, QColor(60, 100, 60),
          QColor(40, 80, 40));
    p.fillRect(QRectF(0, hz + H * 0.04, W, H), QColor(40, 80, 40));
    forest(p, rng, -20, W + 20, hz, H, QColor(30, 70, 36), QColor(90, 140, 70), H * 0.03);
    // The little chapel of the valley.
    p.setBrush(QColor(246, 244, 236));
    p.setPen(QPen(QColor(120, 110, 100), 1));
    p.drawRect(QRectF(W * 0.78, H * 0.8, W * 0.06, H * 0.06));
    p.setBrush(QColor(170, 70, 50));
    p.drawPolygon(QPolygonF({{W * 0.775, H * 0.8}, {W * 0.81, H * 0.76}, {W * 0.845, H * 0.8}}));
}

void seaStacks(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.55;
    sky(p, s, hz, QColor(40, 120, 210), QColor(200, 230, 246));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(255, 255, 255, 230));
    flatSea(p, rng, QRectF(0, hz, W, H - hz), QColor(20, 90, 160), QColor(40, 170, 190));
    // The two brother hills rising from the sea, green on top.
    for (int i = 0; i < 2; ++i) {
        const double cx = W * (0.42 + i * 0.18), w = W * (0.14 - i * 0.03);
        const double top = H * (0.25 + i * 0.06);
        QPainterPath hill(QPointF(cx - w, hz + H * 0.02));
        hill.cubicTo(cx - w * 0.8, top + H * 0.1, cx - w * 0.4, top, cx, top);
        hill.cubicTo(cx + w * 0.4, top, cx + w * 0.8, top + H * 0.1, cx + w, hz + H * 0.02);
        hill.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(top, hz,
                            {{0, QColor(70, 130, 60)},
                             {0.5, QColor(60, 100, 50)},
                             {0.55, QColor(90, 80, 70)},
                             {1, QColor(60, 50, 50)}}));
        p.drawPath(hill);
    }
    QPainterPath beach(QPointF(0, H));
    beach.lineTo(0, H * 0.82);
    beach.cubicTo(W * 0.3, H * 0.78, W * 0.6, H * 0.86, W, H * 0.84);
    beach.lineTo(W, H);
    beach.closeSubpath();
    p.setBrush(vertical(H * 0.8, H, {{0, QColor(246, 230, 190)}, {1, QColor(226, 204, 160)}}));
    p.drawPath(beach);
}

void starFortBay(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.5;
    sky(p, s, hz, QColor(70, 140, 210), QColor(220, 230, 236));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(255, 255, 255, 220));
    p.fillRect(QRectF(0, hz, W, H - hz), QColor(150, 120, 90));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(170, 140, 100), QColor(120, 90, 60),
          QColor(255, 240, 220, 150));
    p.fillRect(QRectF(0, H * 0.66, W, H * 0.04), QColor(110, 140, 70));
    fortress(p, QRectF(W * 0.2, H * 0.48, W * 0.6, H * 0.2), QColor(170, 160, 140));
    p.fillRect(QRectF(0, H * 0.7, W, H * 0.3),
               vertical(H * 0.7, H, {{0, QColor(120, 150, 70)}, {1, QColor(80, 110, 50)}}));
    for (int i = 0; i < 3; ++i)
        palm(p, rng, {W * (0.06 + i * 0.42), H * 0.98}, {W * (0.08 + i * 0.42), H * 0.55}, H * 0.12,
             QColor(120, 95, 60), QColor(40, 110, 50));
}

void reefFort(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.45;
    sky(p, s, hz, QColor(60, 130, 210), QColor(210, 230, 242));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(255, 255, 255, 220));
    flatSea(p, rng, QRectF(0, hz, W, H - hz), QColor(30, 110, 160), QColor(60, 170, 180));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 80, 70));
    p.drawEllipse(QRectF(W * 0.15, H * 0.64, W * 0.7, H * 0.08));
    fortress(p, QRectF(W * 0.22, H * 0.46, W * 0.56, H * 0.22), QColor(220, 214, 196));
    // The foot bridge from the beach.
    p.setPen(QPen(QColor(80, 60, 50), 3));
    p.drawLine(QPointF(W * 0.5, H * 0.7), QPointF(W * 0.45, H));
    p.drawLine(QPointF(W * 0.55, H * 0.7), QPointF(W * 0.6, H));
    duneField(p, rng, s, H * 0.88, QColor(246, 232, 196), QColor(220, 200, 160), 1);
}

void forestFort(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.45;
    sky(p, s, hz, QColor(100, 150, 200), QColor(230, 230, 220));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(255, 255, 255, 210));
    forest(p, rng, -20, W + 20, hz - H * 0.12, hz + H * 0.1, QColor(30, 70, 36),
           QColor(100, 150, 80), H * 0.03);
    fortress(p, QRectF(W * 0.25, H * 0.42, W * 0.5, H * 0.18), QColor(140, 120, 100));
    p.fillRect(QRectF(0, H * 0.6, W, H * 0.4), QColor(140, 110, 80));
    water(p, rng, QRectF(0, H * 0.6, W, H * 0.4), QColor(150, 120, 90), QColor(90, 70, 50),
          QColor(255, 240, 210, 140));
    forest(p, rng, -20, W * 0.15, H * 0.55, H, QColor(20, 50, 26), QColor(70, 120, 60), H * 0.05);
}

void congress(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.7;
    sky(p, s, ground, QColor(40, 100, 200), QColor(200, 220, 240));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 4, QColor(255, 255, 255, 220));
    p.fillRect(QRectF(0, ground, W, H - ground),
               vertical(ground, H, {{0, QColor(120, 160, 80)}, {1, QColor(90, 130, 60)}}));
    // The twin office towers joined by a bridge, and the long platform.
    const double cx = W * 0.5;
    QLinearGradient tower(cx - W * 0.05, 0, cx + W * 0.05, 0);
    tower.setColorAt(0, QColor(230, 230, 226));
    tower.setColorAt(1, QColor(170, 176, 180));
    p.setPen(Qt::NoPen);
    p.setBrush(tower);
    p.drawRect(QRectF(cx - W * 0.05, H * 0.18, W * 0.04, ground - H * 0.18 - H * 0.06));
    p.drawRect(QRectF(cx + W * 0.01, H * 0.18, W * 0.04, ground - H * 0.18 - H * 0.06));
    p.setBrush(QColor(200, 204, 206));
    p.drawRect(QRectF(cx - W * 0.01, H * 0.3, W * 0.02, H * 0.02));
    p.setPen(QPen(QColor(120, 130, 140), 1));
    for (double y = H * 0.2; y < ground - H * 0.07; y += H * 0.012) {
        p.drawLine(QPointF(cx - W * 0.05, y), QPointF(cx - W * 0.01, y));
        p.drawLine(QPointF(cx + W * 0.01, y), QPointF(cx + W * 0.05, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 236, 232));
    p.drawRect(QRectF(W * 0.05, ground - H * 0.06, W * 0.9, H * 0.06));
    // The upturned bowl of one house and the dome of the other.
    p.setBrush(vertical(ground - H * 0.16, ground - H * 0.06,
                        {{0, QColor(250, 250, 246)}, {1, QColor(190, 190, 186)}}));
    QPainterPath bowl(QPointF(W * 0.66, ground - H * 0.16));
    bowl.lineTo(W * 0.9, ground - H * 0.16);
    bowl.quadTo(W * 0.84, ground - H * 0.06, W * 0.78, ground - H * 0.06);
    bowl.quadTo(W * 0.72, ground - H * 0.06, W * 0.66, ground - H * 0.16);
    p.drawPath(bowl);
    QPainterPath dome(QPointF(W * 0.12, ground - H * 0.06));
    dome.cubicTo(W * 0.14, ground - H * 0.15, W * 0.3, ground - H * 0.15, W * 0.32,
                 ground - H * 0.06);
    p.drawPath(dome);
    water(p, rng, QRectF(0, ground + H * 0.05, W, H * 0.08), QColor(120, 170, 220),
          QColor(90, 140, 200), QColor(255, 255, 255, 150));
}

void cathedral(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.78;
    sky(p, s, ground, QColor(30, 90, 190), QColor(190, 214, 240));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.15), 3, QColor(255, 255, 255, 220));
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(220, 218, 210));
    // Sixteen curved columns meeting in a crown, with blue glass between them.
    const double cx = W * 0.5, top = H * 0.22, waist = H * 0.4, r = W * 0.3;
    p.setPen(Qt::NoPen);
    QPainterPath glass;
    glass.moveTo(cx - r, ground);
    glass.cubicTo(cx - r * 0.2, waist, cx - r * 0.15, top + H * 0.05, cx - r * 0.3, top);
    glass.lineTo(cx + r * 0.3, top);
    glass.cubicTo(cx + r * 0.15, top + H * 0.05, cx + r * 0.2, waist, cx + r, ground);
    glass.closeSubpath();
    p.setBrush(vertical(top, ground, {{0, QColor(90, 150, 210, 200)}, {1, QColor(40, 90, 160)}}));
    p.drawPath(glass);
    for (int i = 0; i < 9; ++i) {
        const double u = -1 + i / 4.0;
        const double bx = cx + u * r, tx = cx + u * r * 0.3;
        QPainterPath rib(QPointF(bx, ground));
        rib.cubicTo(cx + u * r * 0.2, waist, cx + u * r * 0.15, top + H * 0.05, tx, top);
        p.setPen(QPen(QColor(250, 250, 246), W * 0.012, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(rib);
        p.setPen(QPen(QColor(200, 200, 196), W * 0.004));
        p.drawPath(rib.translated(W * 0.004, 0));
    }
    // The bell tower beside it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 236));
    p.drawRect(QRectF(W * 0.86, H * 0.35, W * 0.012, ground - H * 0.35));
    p.drawRect(QRectF(W * 0.9, H * 0.35, W * 0.012, ground - H * 0.35));
    p.drawRect(QRectF(W * 0.86, H * 0.35, W * 0.052, H * 0.02));
}

void equatorMonument(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.82;
    sky(p, s, ground, QColor(250, 150, 80), QColor(255, 220, 160));
    p.fillRect(QRectF(0, 0, W, H * 0.4),
               vertical(0, H * 0.4, {{0, QColor(60, 80, 150)}, {1, QColor(250, 150, 80, 0)}}));
    const QPointF sunAt(W * 0.5, H * 0.34);
    sun(p, sunAt, H * 0.045, QColor(255, 240, 200), QColor(255, 180, 90));
    clouds(p, rng, QRectF(0, H * 0.08, W, H * 0.12), 3, QColor(250, 170, 140, 120));
    // The tall monument whose round window frames the sun at the equinox.
    const double cx = W * 0.5, w = W * 0.14;
    QPainterPath tower;
    tower.addRect(QRectF(cx - w / 2, H * 0.12, w, ground - H * 0.12));
    QPainterPath hole;
    hole.addEllipse(sunAt, w * 0.32, w * 0.32);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(H * 0.12, ground, {{0, QColor(120, 90, 90)}, {1, QColor(60, 40, 50)}}));
    p.drawPath(tower.subtracted(hole));
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(60, 50, 50));
    // The painted line of latitude zero running toward the viewer.
    p.setBrush(QColor(250, 220, 80));
    p.drawPolygon(
        QPolygonF({{cx - 3, ground}, {cx + 3, ground}, {cx + W * 0.08, H}, {cx - W * 0.08, H}}));
}

void suspensionBridge(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.6;
    p.fillRect(QRectF(0, 0, W, hz + 2), vertical(0, hz,
                                                 {{0, QColor(30, 40, 90)},
                                                  {0.6, QColor(170, 90, 120)},
                                                  {1, QColor(250, 170, 110)}}));
    range(p, rng, -10, W + 10, hz - H * 0.06, H * 0.04, hz + 1, QColor(50, 50, 80),
          QColor(40, 40, 60));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(200, 120, 110), QColor(30, 30, 60),
          QColor(255, 210, 160, 170));
    // Two towers and the steel chains that sag between them, lit for the night.
    const double deck = hz - H * 0.02;
    const double t1 = W * 0.3, t2 = W * 0.7, top = H * 0.22;
    p.setPen(QPen(QColor(230, 220, 200), W * 0.01));
    for (const double x : {t1, t2}) {
        p.drawLine(QPointF(x - W * 0.012, deck), QPointF(x - W * 0.008, top));
        p.drawLine(QPointF(x + W * 0.012, deck), QPointF(x + W * 0.008, top));
    }
    p.setPen(QPen(QColor(255, 236, 190), W * 0.006));
    p.setBrush(Qt::NoBrush);
    QPainterPath chain(QPointF(-10, deck - H * 0.02));
    chain.quadTo(t1 * 0.6, deck - H * 0.05, t1, top);
    chain.quadTo(W * 0.5, deck + H * 0.12, t2, top);
    chain.quadTo(W - (W - t2) * 0.4, deck - H * 0.05, W + 10, deck - H * 0.02);
    p.drawPath(chain);
    p.setPen(QPen(QColor(255, 236, 190, 180), 1.2));
    for (double x = 0; x < W; x += W / 60) {
        const double t = (x - t1) / (t2 - t1);
        double y;
        if (x < t1)
            y = top + (deck - top) * (1 - x / t1) * 0.9;
        else if (x > t2)
            y = top + (deck - top) * ((x - t2) / (W - t2)) * 0.9;
        else
            y = top + 4 * t * (1 - t) * (deck - H * 0.04 - top);
        p.drawLine(QPointF(x, y), QPointF(x, deck));
    }
    p.setPen(QPen(QColor(60, 50, 50), H * 0.012));
    p.drawLine(QPointF(-10, deck), QPointF(W + 10, deck));
    // Reflections of the lights.
    for (int i = 0; i < 80; ++i) {
        const double x = rng.uniform(0, W);
        p.setPen(QPen(QColor(255, 230, 170, int(rng.uniform(40, 140))), 1.5));
        const double y = hz + rng.uniform(0.02, 0.3) * H;
        p.drawLine(QPointF(x, y), QPointF(x + rng.uniform(4, 14), y));
    }
}

void riverMarket(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.55;
    sky(p, s, hz, QColor(90, 140, 200), QColor(240, 226, 200));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(255, 255, 255, 210));
    // The iron market hall with its four corner turrets, blue-grey and white.
    const QRectF hall(W * 0.25, hz - H * 0.2, W * 0.5, H * 0.2);
    p.setPen(QPen(QColor(60, 70, 90), 1));
    p.setBrush(vertical(hall.top(), hall.bottom(),
                        {{0, QColor(150, 170, 190)}, {1, QColor(110, 130, 150)}}));
    p.drawRect(hall);
    p.setBrush(QColor(240, 236, 226));
    for (double x = hall.left() + W * 0.02; x < hall.right() - W * 0.02; x += W * 0.04)
        p.drawRoundedRect(QRectF(x, hall.top() + H * 0.05, W * 0.022, H * 0.1), 4, 4);
    for (const double x : {hall.left(), hall.right()}) {
        p.setBrush(QColor(120, 140, 160));
        p.drawRect(QRectF(x - W * 0.025, hall.top() - H * 0.1, W * 0.05, hall.height() + H * 0.1));
        p.setBrush(QColor(70, 80, 100));
        p.drawPolygon(QPolygonF({QPointF(x - W * 0.03, hall.top() - H * 0.1),
                                 QPointF(x, hall.top() - H * 0.2),
                                 QPointF(x + W * 0.03, hall.top() - H * 0.1)}));
    }
    p.fillRect(QRectF(0, hz - H * 0.01, W, H * 0.02), QColor(120, 110, 100));
    p.fillRect(QRectF(0, hz, W, H - hz), QColor(140, 110, 80));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(160, 130, 100), QColor(100, 80, 60),
          QColor(255, 240, 220, 150));
    // Painted wooden boats moored at the quay.
    static const QColor hulls[] = {{200, 50, 40}, {40, 90, 170}, {240, 200, 60}, {60, 150, 90}};
    for (int i = 0; i < 6; ++i) {
        const QPointF b(W * (0.02 + i * 0.16), hz + H * (0.08 + (i % 2) * 0.1));
        const double L = W * 0.14;
        p.setPen(Qt::NoPen);
        p.setBrush(hulls[i % 4]);
        QPainterPath hull(b);
        hull.lineTo(b + QPointF(L, 0));
        hull.lineTo(b + QPointF(L * 0.9, L * 0.12));
        hull.lineTo(b + QPointF(L * 0.1, L * 0.12));
        hull.closeSubpath();
        p.drawPath(hull);
        p.setBrush(QColor(246, 240, 226));
        p.drawRect(QRectF(b.x() + L * 0.25, b.y() - L * 0.12, L * 0.45, L * 0.12));
        p.setBrush(QColor(120, 60, 40));
        p.drawRect(QRectF(b.x() + L * 0.2, b.y() - L * 0.15, L * 0.55, L * 0.03));
    }
}

void hillConvent(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.7;
    sky(p, s, hz, QColor(60, 120, 200), QColor(220, 230, 236));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 4, QColor(255, 255, 255, 220));
    QPainterPath hill(QPointF(W * 0.1, hz + 2));
    hill.cubicTo(W * 0.2, H * 0.5, W * 0.35, H * 0.3, W * 0.5, H * 0.3);
    hill.cubicTo(W * 0.65, H * 0.3, W * 0.75, H * 0.5, W * 0.95, hz + 2);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(H * 0.3, hz, {{0, QColor(120, 110, 100)}, {1, QColor(60, 80, 50)}}));
    p.drawPath(hill);
    p.save();
    p.setClipPath(hill);
    forest(p, rng, 0, W, H * 0.45, hz + 2, QColor(30, 70, 36), QColor(90, 140, 70), H * 0.025);
    p.restore();
    church(p, QRectF(W * 0.4, H * 0.17, W * 0.2, H * 0.14), QColor(246, 242, 232),
           QColor(150, 130, 100), QColor(80, 60, 50));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(60, 120, 170), QColor(30, 80, 120),
          QColor(255, 255, 255, 160));
    skyline(p, rng, QSizeF(W * 0.3, H * 0.45), hz + 2, false);
}

void missionRuins(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.74;
    p.fillRect(QRectF(0, 0, W, ground + 2), vertical(0, ground,
                                                     {{0, QColor(60, 80, 140)},
                                                      {0.7, QColor(230, 150, 110)},
                                                      {1, QColor(250, 200, 140)}}));
    p.fillRect(QRectF(0, ground, W, H - ground),
               vertical(ground, H, {{0, QColor(110, 140, 70)}, {1, QColor(70, 100, 40)}}));
    // The red sandstone facade: arches of the portico and the lone bell tower.
    const QColor stone(170, 90, 60);
    const QRectF front(W * 0.2, H * 0.36, W * 0.48, ground - H * 0.36);
    QPainterPath wall;
    wall.addRect(front);
    QPainterPath openings;
    for (int i = 0; i < 5; ++i) {
        const double x = front.left() + front.width() * (0.06 + i * 0.19);
        const double w = front.width() * 0.12, top = front.top() + front.height() * 0.35;
        QPainterPath arch(QPointF(x, front.bottom()));
        arch.lineTo(x, top + w / 2);
        arch.arcTo(QRectF(x, top, w, w), 180, -180);
        arch.lineTo(x + w, front.bottom());
        arch.closeSubpath();
        openings.addPath(arch);
    }
    // Broken top edge.
    QPainterPath broken(QPointF(front.left(), front.top() - 1));
    for (int i = 0; i <= 12; ++i)
        broken.lineTo(front.left() + front.width() * i / 12.0,
                      front.top() + rng.uniform(0, front.height() * 0.12));
    broken.lineTo(front.right(), front.top() - 1);
    broken.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(
        vertical(front.top(), front.bottom(), {{0, stone.lighter(120)}, {1, stone.darker(130)}}));
    p.drawPath(wall.subtracted(openings).subtracted(broken));
    p.setBrush(vertical(H * 0.2, ground, {{0, stone.lighter(110)}, {1, stone.darker(140)}}));
    p.drawRect(QRectF(front.right(), H * 0.2, W * 0.1, ground - H * 0.2));
    p.setBrush(QColor(60, 40, 40));
    p.drawRoundedRect(QRectF(front.right() + W * 0.03, H * 0.24, W * 0.04, H * 0.07), 6, 6);
    // Stones lying in the grass and a cross on the lawn.
    for (int i = 0; i < 14; ++i) {
        p.setBrush(stone.darker(rng.range(110, 150)));
        p.drawRect(QRectF(W * rng.uniform(0, 1), ground + H * rng.uniform(0.02, 0.2),
                          W * rng.uniform(0.02, 0.05), H * 0.02));
    }
    p.setBrush(QColor(80, 50, 40));
    p.drawRect(QRectF(W * 0.85, H * 0.6, W * 0.012, H * 0.2));
    p.drawRect(QRectF(W * 0.83, H * 0.64, W * 0.052, H * 0.012));
}

void rockPaintings(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height();
    // A sandstone wall filling the frame, with painted figures in red ochre.
    p.fillRect(QRectF(0, 0, W, H), QColor(200, 140, 100));
    const ValueNoise stain(int(W), int(H), 40, rng);
    for (int i = 0; i < 400; ++i) {
        const double x = rng.uniform(0, W), y = rng.uniform(0, H);
        const double v = stain.at(x, y);
        p.setPen(Qt::NoPen);
        p.setBrush(mix(QColor(230, 180, 130, 90), QColor(120, 70, 50, 90), v));
        p.drawEllipse(QPointF(x, y), rng.uniform(20, 60), rng.uniform(10, 30));
    }
    p.setPen(QPen(QColor(110, 70, 50, 120), 2));
    for (double y = 0; y < H; y += rng.uniform(20, 50))
        p.drawLine(QPointF(0, y), QPointF(W, y + rng.uniform(-10, 10)));
    const QColor ochre(150, 40, 30, 220);
    p.setPen(QPen(ochre, H * 0.008, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(ochre);
    // Deer with branching antlers, and small human figures dancing.
    for (int i = 0; i < 4; ++i) {
        const QPointF c(W * (0.15 + i * 0.22), H * (0.35 + (i % 2) * 0.1));
        const double L = H * 0.12;
        p.drawEllipse(c, L * 0.5, L * 0.2);
        p.drawLine(c + QPointF(L * 0.45, -L * 0.1), c + QPointF(L * 0.65, -L * 0.4));
        p.drawLine(c + QPointF(L * 0.65, -L * 0.4), c + QPointF(L * 0.55, -L * 0.7));
        p.drawLine(c + QPointF(L * 0.6, -L * 0.55), c + QPointF(L * 0.8, -L * 0.75));
        for (const double lx : {-0.35, -0.2, 0.2, 0.35})
            p.drawLine(c + QPointF(L * lx, L * 0.1), c + QPointF(L * lx * 1.1, L * 0.55));
    }
    for (int i = 0; i < 7; ++i) {
        const QPointF c(W * (0.1 + i * 0.13), H * 0.7);
        const double h = H * 0.08;
        p.drawEllipse(c - QPointF(0, h), h * 0.1, h * 0.1);
        p.drawLine(c - QPointF(0, h * 0.9), c);
        p.drawLine(c - QPointF(0, h * 0.6), c - QPointF(h * 0.35, h * (0.9 + (i % 2) * 0.2)));
        p.drawLine(c - QPointF(0, h * 0.6), c - QPointF(-h * 0.35, h * (0.9 - (i % 2) * 0.2)));
        p.drawLine(c, c + QPointF(-h * 0.25, h * 0.4));
        p.drawLine(c, c + QPointF(h * 0.25, h * 0.4));
    }
}

void tiledFacades(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.86;
    sky(p, s, H * 0.3, QColor(70, 130, 210), QColor(220, 230, 236));
    // Three-storey town houses covered with blue and white tiles, with iron balconies.
    double x = -10;
    int k = 0;
    while (x < W) {
        const double w = W * rng.uniform(0.22, 0.3);
        const double top = H * rng.uniform(0.12, 0.2);
        const QRectF face(x, top, w, ground - top);
        const bool tiled = k % 2 == 0;
        p.setPen(Qt::NoPen);
        p.setBrush(tiled ? QColor(236, 240, 246) : QColor(240, 200, 90));
        p.drawRect(face);
        if (tiled) {
            const double t = W * 0.012;
            for (double ty = face.top(); ty < face.bottom(); ty += t)
                for (double tx = face.left(); tx < face.right(); tx += t) {
                    p.setBrush(QColor(40, 80, 160, 200));
                    p.drawEllipse(QPointF(tx + t / 2, ty + t / 2), t * 0.3, t * 0.3);
                }
        }
        p.setBrush(QColor(170, 74, 40));
        p.drawRect(QRectF(face.left() - 4, face.top() - H * 0.02, face.width() + 8, H * 0.02));
        for (int floor = 0; floor < 3; ++floor) {
            const double fy = face.top() + face.height() * (0.08 + floor * 0.31);
            for (int i = 0; i < 3; ++i) {
                const QRectF win(face.left() + w * (0.1 + i * 0.3), fy, w * 0.2,
                                 face.height() * 0.2);
                p.setBrush(QColor(250, 248, 240));
                p.drawRect(win.adjusted(-3, -3, 3, 0));
                p.setBrush(floor == 2 ? QColor(110, 60, 30) : QColor(40, 90, 70));
                p.drawRect(win);
                if (floor < 2) {
                    // Railing bars far enough apart for the panel's reduction to keep.
                    p.setPen(QPen(QColor(30, 30, 30), W * 0.0022));
                    p.drawLine(QPointF(win.left() - 4, win.bottom()),
                               QPointF(win.right() + 4, win.bottom()));
                    for (double bx = win.left() - 4; bx <= win.right() + 4; bx += W * 0.009)
                        p.drawLine(QPointF(bx, win.bottom()),
                                   QPointF(bx, win.bottom() - win.height() * 0.35));
                    p.setPen(Qt::NoPen);
                }
            }
        }
        x += w;
        ++k;
    }
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(140, 130, 120));
    // Setts a few panel pixels across, so their rows do not beat against the dropped ones.
    const double sett = W * 0.024;
    p.setPen(QPen(QColor(100, 90, 80), W * 0.0015));
    for (double y = ground; y < H; y += sett / 2)
        for (double cx = std::fmod(y * 3, sett); cx < W; cx += sett)
            p.drawRect(QRectF(cx, y, sett * 0.84, sett * 0.42));
}

void colonialSquare(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.75;
    sky(p, s, ground, QColor(70, 130, 200), QColor(230, 226, 210));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 4, QColor(255, 255, 255, 210));
    range(p, rng, -10, W + 10, H * 0.42, H * 0.06, ground, QColor(90, 120, 80),
          QColor(70, 100, 60));
    church(p, QRectF(W * 0.35, H * 0.25, W * 0.3, H * 0.5), QColor(246, 240, 226),
           QColor(90, 110, 150), QColor(60, 80, 120));
    houses(p, rng, -10, W * 0.34, ground, H * 0.16);
    houses(p, rng, W * 0.66, W + 10, ground, H * 0.16);
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(150, 130, 110));
    const double stone = W * 0.026;
    p.setPen(QPen(QColor(110, 90, 70), W * 0.0015));
    for (double y = ground + 4; y < H; y += stone / 2)
        for (double x = std::fmod(y * 5, stone); x < W; x += stone)
            p.drawEllipse(QRectF(x, y, stone * 0.8, stone * 0.38));
}

void triangleLighthouse(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.55;
    sky(p, s, hz, QColor(40, 110, 200), QColor(200, 226, 244));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 4, QColor(255, 255, 255, 220));
    flatSea(p, rng, QRectF(0, hz, W, H - hz), QColor(30, 100, 160), QColor(60, 170, 180));
    // The headland, easternmost of the continent, with its three-pointed tower.
    QPainterPath cape(QPointF(W * 0.3, H));
    cape.cubicTo(W * 0.35, H * 0.7, W * 0.45, H * 0.6, W * 0.7, H * 0.58);
    cape.lineTo(W, H * 0.57);
    cape.lineTo(W, H);
    cape.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(
        H * 0.57, H,
        {{0, QColor(90, 140, 70)}, {0.15, QColor(200, 110, 60)}, {1, QColor(150, 80, 50)}}));
    p.drawPath(cape);
    const double cx = W * 0.78, base = H * 0.58, top = H * 0.2;
    p.setBrush(QColor(246, 244, 238));
    p.drawPolygon(QPolygonF({{cx - W * 0.05, base},
                             {cx - W * 0.015, top},
                             {cx + W * 0.015, top},
                             {cx + W * 0.05, base}}));
    p.setBrush(QColor(200, 200, 196));
    p.drawPolygon(QPolygonF({{cx, base}, {cx, top}, {cx + W * 0.015, top}, {cx + W * 0.05, base}}));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(cx - W * 0.02, top - H * 0.05, W * 0.04, H * 0.05));
    p.setBrush(QColor(255, 240, 160));
    p.drawRect(QRectF(cx - W * 0.014, top - H * 0.045, W * 0.028, H * 0.035));
}

void railwayMuseum(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.68;
    sky(p, s, ground, QColor(80, 140, 210), QColor(236, 226, 206));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.25), 5, QColor(255, 255, 255, 210));
    forest(p, rng, -20, W + 20, ground - H * 0.12, ground, QColor(40, 80, 40), QColor(110, 150, 80),
           H * 0.03);
    // The old railway shed with its water tower.
    p.setPen(QPen(QColor(90, 70, 60), 1));
    p.setBrush(QColor(200, 170, 130));
    p.drawRect(QRectF(W * 0.58, ground - H * 0.2, W * 0.36, H * 0.2));
    p.setBrush(QColor(120, 110, 110));
    p.drawPolygon(QPolygonF({{W * 0.56, ground - H * 0.2},
                             {W * 0.76, ground - H * 0.3},
                             {W * 0.96, ground - H * 0.2}}));
    p.setBrush(QColor(70, 60, 60));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(W * (0.61 + i * 0.11), ground - H * 0.14, W * 0.07, H * 0.14));
    p.fillRect(QRectF(0, ground, W, H - ground),
               vertical(ground, H, {{0, QColor(150, 130, 100)}, {1, QColor(120, 100, 76)}}));
    // Rails running toward the viewer.
    p.setPen(QPen(QColor(90, 70, 50), 5));
    for (double t = 0; t < 1; t += 0.06) {
        const double y = ground + H * 0.08 + (H - ground) * t * t;
        p.drawLine(QPointF(W * 0.05, y), QPointF(W * 0.55 + W * 0.3 * t, y));
    }
    p.setPen(QPen(QColor(60, 60, 64), 3));
    p.drawLine(QPointF(0, ground + H * 0.1), QPointF(W * 0.6, ground + H * 0.08));
    p.drawLine(QPointF(0, H * 0.95), QPointF(W * 0.85, H * 0.9));
    // The steam locomotive: boiler, cab, funnel chimney and big drive wheels.
    const double x0 = W * 0.08, rail = ground + H * 0.1, u = W * 0.01;
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(34, 34, 38));
    p.drawRoundedRect(QRectF(x0 + 6 * u, rail - 16 * u, 22 * u, 8 * u), 3 * u, 3 * u);
    p.drawRect(QRectF(x0 + 26 * u, rail - 22 * u, 10 * u, 14 * u));
    p.setBrush(QColor(150, 40, 30));
    p.drawRect(QRectF(x0 + 25 * u, rail - 24 * u, 12 * u, 2 * u));
    p.drawRect(QRectF(x0 + 4 * u, rail - 8 * u, 34 * u, 2 * u));
    p.setBrush(QColor(34, 34, 38));
    p.drawPolygon(QPolygonF({{x0 + 9 * u, rail - 16 * u},
                             {x0 + 8 * u, rail - 24 * u},
                             {x0 + 14 * u, rail - 24 * u},
                             {x0 + 12 * u, rail - 16 * u}}));
    p.setBrush(QColor(240, 220, 150));
    p.drawEllipse(QPointF(x0 + 6 * u, rail - 13 * u), 1.6 * u, 1.6 * u);
    p.setBrush(QColor(140, 34, 26));
    for (const double wx : {12.0, 20.0, 28.0}) {
        p.drawEllipse(QPointF(x0 + wx * u, rail - 3.4 * u), 3.4 * u, 3.4 * u);
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(x0 + wx * u, rail - 3.4 * u), 0.8 * u, 0.8 * u);
        p.setBrush(QColor(140, 34, 26));
    }
    p.setPen(QPen(QColor(180, 180, 170), 0.8 * u));
    p.drawLine(QPointF(x0 + 12 * u, rail - 3.4 * u), QPointF(x0 + 28 * u, rail - 3.4 * u));
    // A little steam from the chimney.
    for (int i = 0; i < 6; ++i) {
        const QPointF c(x0 + (11 + i * 3) * u, rail - (27 + i * 2.2) * u);
        QRadialGradient puff(c, (2 + i) * u);
        puff.setColorAt(0, QColor(250, 250, 250, 160 - i * 20));
        puff.setColorAt(1, QColor(250, 250, 250, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(puff);
        p.drawEllipse(c, (2 + i) * u, (1.6 + i * 0.8) * u);
    }
}

} // namespace Scenes
