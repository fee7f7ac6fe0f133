#include "scenes.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

using namespace ArtKit;

namespace Scenes {

namespace {

constexpr double pi = 3.14159265358979;

QLinearGradient vertical(double y0, double y1,
                         std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient g(0, y0, 0, y1);
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    return g;
}

void sky(QPainter& p, QSizeF s, double horizon, const QColor& top, const QColor& low)
{
    p.fillRect(QRectF(0, 0, s.width(), horizon + 2), vertical(0, horizon, {{0, top}, {1, low}}));
}

void sun(QPainter& p, QPointF c, double r, const QColor& core, const QColor& glow)
{
    QRadialGradient halo(c, r * 6);
    QColor g0 = glow, g1 = glow;
    g0.setAlpha(150);
    g1.setAlpha(0);
    halo.setColorAt(0, g0);
    halo.setColorAt(1, g1);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, r * 6, r * 6);
    p.setBrush(core);
    p.drawEllipse(c, r, r);
}

void clouds(QPainter& p, Rng& rng, QRectF area, int count, QColor colour)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(rng.uniform(area.left(), area.right()),
                        rng.uniform(area.top(), area.bottom()));
        const double w = rng.uniform(0.06, 0.14) * p.device()->width();
        for (int j = 0; j < 9; ++j) {
            const double dx = rng.uniform(-0.5, 0.5) * w;
            const double r = w * rng.uniform(0.12, 0.26) * (1.2 - std::abs(dx) / w);
            QRadialGradient puff(c + QPointF(dx, -r * 0.2), r * 1.4);
            QColor inner = colour, outer = colour;
            inner.setAlpha(colour.alpha() * 0.9);
            outer.setAlpha(0);
            puff.setColorAt(0, inner);
            puff.setColorAt(0.6, inner);
            puff.setColorAt(1, outer);
            p.setBrush(puff);
            p.drawEllipse(c + QPointF(dx, -r * 0.2), r * 1.6, r * 1.1);
        }
    }
}

void water(QPainter& p, Rng& rng, QRectF r, const QColor& far, const QColor& near,
           const QColor& glint)
{
    p.fillRect(r, vertical(r.top(), r.bottom(), {{0, far}, {1, near}}));
    // Ripples: short light strokes, smaller and denser toward the horizon.
    const int n = int(r.width() * r.height() / 260);
    for (int i = 0; i < n; ++i) {
        const double t = std::pow(rng.uniform(), 1.6);
        const double y = r.top() + t * r.height();
        const double x = rng.uniform(r.left(), r.right());
        const double len = 3 + t * 26 * rng.uniform(0.5, 1.2);
        QColor c = glint;
        c.setAlphaF(float(c.alphaF() * rng.uniform(0.2, 0.8)));
        p.setPen(QPen(c, 0.6 + t * 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
}

// A glittering path on the water below a low sun.
void sunPath(QPainter& p, Rng& rng, double x, QRectF r, const QColor& colour)
{
    for (int i = 0; i < int(r.height() * 3); ++i) {
        const double t = rng.uniform();
        const double y = r.top() + t * r.height();
        const double spread = 8 + t * r.width() * 0.18;
        const double cx = x + rng.uniform(-spread, spread);
        const double len = 3 + t * 22 * rng.uniform(0.4, 1.0);
        QColor c = colour;
        c.setAlphaF(float(rng.uniform(0.4, 0.95)));
        p.setPen(QPen(c, 0.8 + t * 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - len / 2, y), QPointF(cx + len / 2, y));
    }
}

void range(QPainter& p, Rng& rng, double x0, double x1, double baseY, double amp, double bottom,
           const QColor& top, const QColor& low, int detail = 7)
{
    const QPainterPath path = ridge(x0, x1, baseY, amp, bottom, rng, detail);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(baseY - amp, bottom, {{0, top}, {1, low}}));
    p.drawPath(path);
}

void palm(QPainter& p, Rng& rng, QPointF base, QPointF crown, double size,
          const QColor& trunkColour, const QColor& leaf)
{
    const QPointF ctrl = (base + crown) / 2 + QPointF((crown.x() - base.x()) * -0.6, 0);
    QPainterPath trunk(base);
    trunk.quadTo(ctrl, crown);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(trunkColour, size * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(trunk);
    p.setPen(QPen(trunkColour.darker(140), size * 0.02));
    for (double t = 0.05; t < 0.95; t += 0.05) {
        const QPointF at = (1 - t) * (1 - t) * base + 2 * (1 - t) * t * ctrl + t * t * crown;
        p.drawLine(at - QPointF(size * 0.04, 0), at + QPointF(size * 0.04, size * 0.01));
    }
    for (int i = 0; i < 10; ++i) {
        const double a = -pi / 2 + (i - 4.5) * 0.62 + rng.uniform(-0.15, 0.15);
        const double len = size * rng.uniform(0.75, 1.05);
        const QPointF dir(std::cos(a), std::sin(a));
        const QPointF tip = crown + dir * len + QPointF(0, len * 0.6);
        const QPointF c = crown + dir * len * 0.6 - QPointF(0, len * 0.2);
        QPainterPath spine(crown);
        spine.quadTo(c, tip);
        p.setPen(QPen(leaf.darker(130), size * 0.02));
        p.drawPath(spine);
        p.setPen(QPen(leaf, size * 0.018, Qt::SolidLine, Qt::RoundCap));
        for (double t = 0.1; t < 0.98; t += 0.04) {
            const QPointF at = (1 - t) * (1 - t) * crown + 2 * (1 - t) * t * c + t * t * tip;
            const QPointF tan = 2 * (1 - t) * (c - crown) + 2 * t * (tip - c);
            const QPointF u = tan / std::hypot(tan.x(), tan.y());
            const QPointF n(-u.y(), u.x());
            const double l = size * 0.22 * std::sin(pi * (0.1 + 0.9 * t)) + 1;
            for (int side : {-1, 1})
                p.drawLine(at, at + (n * side * 0.7 + u * 0.4 + QPointF(0, 0.6)) * l);
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 20));
    p.drawEllipse(crown, size * 0.05, size * 0.04);
}

// Rounded tree crowns packed along a band, darker below: a forest edge.
void forest(QPainter& p, Rng& rng, double x0, double x1, double top, double bottom,
            const QColor& dark, const QColor& light, double scale)
{
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(x0, top + (bottom - top) * 0.4, x1 - x0, (bottom - top) * 0.6), dark);
    const int n = int((x1 - x0) * (bottom - top) / (scale * scale) * 1.6);
    for (int i = 0; i < n; ++i) {
        const double x = rng.uniform(x0, x1);
        const double y = top + std::pow(rng.uniform(), 0.7) * (bottom - top);
        const double r = scale * rng.uniform(0.6, 1.2);
        QRadialGradient crown(QPointF(x - r * 0.3, y - r * 0.4), r * 1.3);
        crown.setColorAt(0, mix(light, dark, rng.uniform(0, 0.3)));
        crown.setColorAt(1, dark);
        p.setBrush(crown);
        p.drawEllipse(QPointF(x, y), r, r * 0.8);
    }
}

void windowGrid(QPainter& p, Rng& rng, QRectF r, double cellW, double cellH, const QColor& lit,
                const QColor& unlit, double litShare)
{
    p.setPen(Qt::NoPen);
    for (double y = r.top() + cellH * 0.5; y + cellH * 0.6 < r.bottom(); y += cellH)
        for (double x = r.left() + cellW * 0.3; x + cellW * 0.6 < r.right(); x += cellW) {
            p.setBrush(rng.uniform() < litShare ? lit : unlit);
            p.drawRect(QRectF(x, y, cellW * 0.55, cellH * 0.5));
        }
}

void skyline(QPainter& p, Rng& rng, QSizeF s, double ground, bool night)
{
    double x = -10;
    while (x < s.width()) {
        const double w = rng.uniform(0.04, 0.09) * s.width();
        const double h = rng.uniform(0.15, 0.55) * s.height();
        const QRectF r(x, ground - h, w, h);
        const double shade = rng.uniform(0.0, 1.0);
        QColor wall = night ? mix(QColor(20, 24, 40), QColor(40, 44, 62), shade)
                            : mix(QColor(150, 160, 172), QColor(214, 206, 190), shade);
        QLinearGradient face(r.left(), 0, r.right(), 0);
        face.setColorAt(0, wall.lighter(night ? 110 : 112));
        face.setColorAt(1, wall.darker(125));
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawRect(r);
        if (rng.uniform() < 0.3) {
            p.setPen(QPen(wall.darker(150), 2));
            p.drawLine(QPointF(r.center().x(), r.top()),
                       QPointF(r.center().x(), r.top() - h * 0.15));
        }
        windowGrid(p, rng, r.adjusted(3, 4, -3, 0), 7, 9,
                   night ? QColor(255, 214, 120) : QColor(90, 110, 140),
                   night ? QColor(30, 32, 48) : QColor(130, 146, 170), night ? 0.45 : 0.7);
        x += w * rng.uniform(0.7, 1.05);
    }
}

// A whitewashed colonial facade with two bell towers and a curved pediment.
void church(QPainter& p, QRectF r, const QColor& wall, const QColor& trim, const QColor& door)
{
    const double w = r.width(), h = r.height();
    const double tw = w * 0.22;
    p.setPen(QPen(trim.darker(130), 1));
    p.setBrush(wall);
    const QRectF nave(r.left() + tw, r.top() + h * 0.28, w - 2 * tw, h * 0.72);
    p.drawRect(nave);
    QPainterPath pediment(QPointF(nave.left(), nave.top()));
    pediment.cubicTo(nave.left() + nave.width() * 0.2, nave.top() - h * 0.02,
                     nave.left() + nave.width() * 0.3, nave.top() - h * 0.16, nave.center().x(),
                     nave.top() - h * 0.17);
    pediment.cubicTo(nave.right() - nave.width() * 0.3, nave.top() - h * 0.16,
                     nave.right() - nave.width() * 0.2, nave.top() - h * 0.02, nave.right(),
                     nave.top());
    pediment.closeSubpath();
    p.drawPath(pediment);
    // Cross on the pediment.
    const QPointF top(nave.center().x(), nave.top() - h * 0.17);
    p.setPen(QPen(trim.darker(150), w * 0.012));
    p.drawLine(top, top - QPointF(0, h * 0.08));
    p.drawLine(top - QPointF(w * 0.025, h * 0.055), top - QPointF(-w * 0.025, h * 0.055));
    p.setPen(QPen(trim.darker(130), 1));
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? r.left() : r.right() - tw;
        p.setBrush(wall);
        p.drawRect(QRectF(x, r.top() + h * 0.12, tw, h * 0.88));
        // Bell opening and the tower's onion cap.
        p.setBrush(door.darker(160));
        p.drawRoundedRect(QRectF(x + tw * 0.3, r.top() + h * 0.17, tw * 0.4, h * 0.12), tw * 0.2,
                          tw * 0.2);
        QPainterPath cap(QPointF(x - tw * 0.05, r.top() + h * 0.12));
        cap.cubicTo(x, r.top() + h * 0.02, x + tw * 0.35, r.top(), x + tw / 2, r.top() - h * 0.05);
        cap.cubicTo(x + tw * 0.65, r.top(), x + tw, r.top() + h * 0.02, x + tw * 1.05,
                    r.top() + h * 0.12);
        cap.closeSubpath();
        p.setBrush(trim);
        p.drawPath(cap);
        // Trim bands (cornices and pilasters), as on the stone-framed facades.
        p.setBrush(trim);
        p.drawRect(QRectF(x - 2, r.top() + h * 0.34, tw + 4, h * 0.02));
        p.drawRect(QRectF(x, r.top() + h * 0.12, tw * 0.08, h * 0.88));
        p.drawRect(QRectF(x + tw * 0.92, r.top() + h * 0.12, tw * 0.08, h * 0.88));
        p.setBrush(door.darker(120));
        p.drawRect(QRectF(x + tw * 0.35, r.top() + h * 0.5, tw * 0.3, h * 0.14));
    }
    p.setBrush(trim);
    p.drawRect(QRectF(nave.left(), nave.top() + h * 0.06, nave.width(), h * 0.02));
    // Door with a stone frame, and the choir windows above it.
    const QRectF doorway(nave.center().x() - nave.width() * 0.16, r.bottom() - h * 0.32,
                         nave.width() * 0.32, h * 0.32);
    p.drawRect(doorway.adjusted(-4, -4, 4, 0));
    p.setBrush(door);
    QPainterPath arch(doorway.bottomLeft());
    arch.lineTo(doorway.left(), doorway.top() + doorway.width() / 2);
    arch.arcTo(QRectF(doorway.left(), doorway.top(), doorway.width(), doorway.width()), 180, -180);
    arch.lineTo(doorway.bottomRight());
    arch.closeSubpath();
    p.drawPath(arch);
    p.setBrush(door.darker(140));
    for (int i = -1; i <= 1; ++i) {
        const QRectF win(nave.center().x() + i * nave.width() * 0.28 - nave.width() * 0.07,
                         nave.top() + h * 0.14, nave.width() * 0.14, h * 0.14);
        p.drawRect(win);
    }
}

// A row of two-storey houses in strong colours with tiled roofs.
void houses(QPainter& p, Rng& rng, double x0, double x1, double ground, double height)
{
    static const QColor colours[] = {{232, 186, 60},  {70, 140, 190}, {214, 90, 70},
                                     {110, 170, 110}, {236, 140, 60}, {200, 110, 160},
                                     {240, 226, 200}, {90, 180, 180}};
    double x = x0;
    while (x < x1) {
        const double w = height * rng.uniform(0.7, 1.2);
        const double h = height * rng.uniform(0.8, 1.05);
        const QColor wall = colours[rng.range(0, 7)];
        p.setPen(QPen(wall.darker(150), 1));
        p.setBrush(vertical(ground - h, ground, {{0, wall.lighter(108)}, {1, wall.darker(112)}}));
        p.drawRect(QRectF(x, ground - h, w, h));
        p.setBrush(QColor(168, 74, 40));
        p.drawPolygon(QPolygonF(
            {{x - 3, ground - h}, {x + w / 2, ground - h - h * 0.28}, {x + w + 3, ground - h}}));
        p.setBrush(QColor(250, 246, 236));
        p.setPen(Qt::NoPen);
        const int windows = std::max(1, int(w / (height * 0.32)));
        for (int i = 0; i < windows; ++i) {
            const double wx = x + w * (i + 0.5) / windows - height * 0.08;
            for (int floor = 0; floor < 2; ++floor) {
                const QRectF frame(wx, ground - h + h * (0.14 + floor * 0.45), height * 0.16,
                                   h * 0.26);
                p.setBrush(QColor(250, 246, 236));
                p.drawRect(frame);
                p.setBrush(floor == 1 && i == windows / 2 ? QColor(110, 60, 30)
                                                          : QColor(60, 90, 70));
                p.drawRect(frame.adjusted(2, 2, -2, floor == 1 && i == windows / 2 ? 0 : -2));
            }
        }
        x += w + 1;
    }
}

// ---- The scenes ----------------------------------------------------------------------

void sugarloafSunset(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.66;
    p.fillRect(QRectF(0, 0, W, hz + 2), vertical(0, hz,
                                                 {{0, QColor(40, 44, 110)},
                                                  {0.45, QColor(200, 90, 90)},
                                                  {0.8, QColor(250, 170, 80)},
                                                  {1, QColor(255, 214, 130)}}));
    sun(p, {W * 0.42, hz - H * 0.05}, H * 0.035, QColor(255, 244, 200), QColor(255, 190, 90));
    clouds(p, rng, QRectF(0, H * 0.08, W, H * 0.2), 5, QColor(250, 160, 140, 150));
    range(p, rng, 0, W * 0.5, hz - H * 0.06, H * 0.04, hz + 1, QColor(120, 70, 100),
          QColor(90, 60, 90));
    QPainterPath loaf(QPointF(W * 0.56, hz + 1));
    loaf.cubicTo(W * 0.6, hz - H * 0.2, W * 0.63, hz - H * 0.46, W * 0.71, hz - H * 0.5);
    loaf.cubicTo(W * 0.77, hz - H * 0.52, W * 0.81, hz - H * 0.4, W * 0.83, hz - H * 0.26);
    loaf.cubicTo(W * 0.85, hz - H * 0.12, W * 0.88, hz - H * 0.03, W * 0.93, hz + 1);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(hz - H * 0.5, hz, {{0, QColor(70, 40, 70)}, {1, QColor(30, 22, 40)}}));
    p.drawPath(loaf);
    QPainterPath urca(QPointF(W * 0.4, hz + 1));
    urca.cubicTo(W * 0.44, hz - H * 0.1, W * 0.5, hz - H * 0.15, W * 0.54, hz - H * 0.15);
    urca.cubicTo(W * 0.6, hz - H * 0.15, W * 0.64, hz - H * 0.06, W * 0.66, hz + 1);
    p.setBrush(QColor(26, 20, 34));
    p.drawPath(urca);
    p.setPen(QPen(QColor(20, 16, 26), 1.2));
    p.drawLine(QPointF(W * 0.54, hz - H * 0.15), QPointF(W * 0.71, hz - H * 0.5));
    p.fillRect(QRectF(W * 0.62, hz - H * 0.33, 7, 5), QColor(20, 16, 26));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(200, 120, 100), QColor(40, 36, 80),
          QColor(255, 210, 150, 200));
    sunPath(p, rng, W * 0.42, QRectF(0, hz, W, H - hz), QColor(255, 226, 150));
    // Lights of the city along the shore.
    for (int i = 0; i < 60; ++i) {
        const QPointF at(rng.uniform(0, W * 0.38), hz - rng.uniform(0, H * 0.012));
        sun(p, at, 1.1, QColor(255, 236, 180), QColor(255, 200, 120, 60));
    }
}

void copacabana(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.46;
    sky(p, s, hz, QColor(50, 120, 200), QColor(180, 214, 240));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 6, QColor(255, 255, 255, 220));
    range(p, rng, -20, W * 0.45, hz - H * 0.14, H * 0.09, hz + 1, QColor(70, 120, 90),
          QColor(50, 90, 70));
    range(p, rng, W * 0.6, W + 20, hz - H * 0.06, H * 0.04, hz + 1, QColor(110, 150, 150),
          QColor(80, 120, 110));
    water(p, rng, QRectF(0, hz, W, H * 0.25), QColor(30, 110, 150), QColor(40, 170, 180),
          QColor(255, 255, 255, 200));
    // Surf where the waves break.
    const double shore = hz + H * 0.25;
    for (int band = 0; band < 3; ++band) {
        QPainterPath foam(QPointF(0, shore - band * H * 0.035));
        for (double x = 0; x <= W; x += W / 16)
            foam.lineTo(x, shore - band * H * 0.035 + std::sin(x * 0.03 + band) * 2.5);
        p.setPen(QPen(QColor(255, 255, 255, 210 - band * 60), 3 - band * 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawPath(foam);
    }
    p.fillRect(QRectF(0, shore, W, H * 0.17),
               vertical(shore, shore + H * 0.17,
                        {{0, QColor(236, 218, 170)}, {1, QColor(214, 190, 140)}}));
    // Parasols.
    for (int i = 0; i < 9; ++i) {
        const QPointF at(rng.uniform(0.05, 0.95) * W, shore + rng.uniform(0.03, 0.14) * H);
        const double r = H * 0.035;
        static const QColor tones[] = {
            {220, 60, 50}, {250, 200, 40}, {40, 120, 200}, {60, 170, 90}};
        p.setPen(QPen(QColor(90, 70, 50), 1.2));
        p.drawLine(at, at + QPointF(0, r * 1.2));
        p.setPen(Qt::NoPen);
        p.setBrush(tones[rng.range(0, 3)]);
        p.drawPie(QRectF(at.x() - r, at.y() - r * 0.6, 2 * r, r * 1.2), 0, 180 * 16);
    }
    // The promenade's wave pavement in black and white.
    const double walk = shore + H * 0.17;
    p.fillRect(QRectF(0, walk, W, H - walk), QColor(245, 242, 234));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    for (int band = 0; band < 4; ++band) {
        const double y0 = walk + band * (H - walk) / 4;
        const double bh = (H - walk) / 8;
        QPainterPath wave(QPointF(0, y0));
        for (double x = 0; x <= W; x += 2)
            wave.lineTo(x, y0 + bh * (0.5 + 0.5 * std::sin(x / W * 2 * pi * 6)));
        for (double x = W; x >= 0; x -= 2)
            wave.lineTo(x, y0 + bh + bh * (0.5 + 0.5 * std::sin(x / W * 2 * pi * 6)));
        wave.closeSubpath();
        p.drawPath(wave);
    }
    palm(p, rng, {W * 0.08, H * 1.02}, {W * 0.13, H * 0.32}, H * 0.22, QColor(120, 95, 60),
         QColor(40, 110, 50));
    palm(p, rng, {W * 0.9, H * 1.02}, {W * 0.86, H * 0.4}, H * 0.18, QColor(120, 95, 60),
         QColor(50, 120, 50));
}

void redeemer(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.7;
    sky(p, s, hz, QColor(60, 120, 200), QColor(200, 224, 240));
    clouds(p, rng, QRectF(0, H * 0.08, W, H * 0.35), 5, QColor(255, 255, 255, 210));
    QPainterPath hill(QPointF(-10, hz + 2));
    hill.cubicTo(W * 0.2, hz - H * 0.1, W * 0.4, H * 0.32, W * 0.52, H * 0.3);
    hill.cubicTo(W * 0.62, H * 0.32, W * 0.7, hz - H * 0.2, W + 10, hz - H * 0.05);
    hill.lineTo(W + 10, H);
    hill.lineTo(-10, H);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(
        vertical(H * 0.3, H,
                 {{0, QColor(70, 110, 70)}, {0.5, QColor(40, 80, 45)}, {1, QColor(24, 54, 30)}}));
    p.drawPath(hill);
    p.save();
    p.setClipPath(hill);
    forest(p, rng, 0, W, H * 0.45, H, QColor(26, 60, 32), QColor(80, 130, 70), H * 0.022);
    p.restore();
    // The statue with open arms on its pedestal at the summit.
    const QPointF top(W * 0.52, H * 0.3);
    const double u = H * 0.012;
    p.setBrush(QColor(236, 232, 222));
    p.setPen(QPen(QColor(150, 150, 150), 0.6));
    p.drawRect(QRectF(top.x() - 1.6 * u, top.y() - 2.5 * u, 3.2 * u, 2.5 * u));
    QPainterPath figure(QPointF(top.x() - 1.4 * u, top.y() - 2.5 * u));
    figure.lineTo(top.x() - 1.1 * u, top.y() - 9 * u);
    figure.lineTo(top.x() - 6 * u, top.y() - 9.6 * u);
    figure.lineTo(top.x() - 6 * u, top.y() - 10.6 * u);
    figure.lineTo(top.x() + 6 * u, top.y() - 10.6 * u);
    figure.lineTo(top.x() + 6 * u, top.y() - 9.6 * u);
    figure.lineTo(top.x() + 1.1 * u, top.y() - 9 * u);
    figure.lineTo(top.x() + 1.4 * u, top.y() - 2.5 * u);
    figure.closeSubpath();
    p.drawPath(figure);
    p.drawEllipse(QPointF(top.x(), top.y() - 11.6 * u), 0.9 * u, 1.0 * u);
    // Bay and city below.
    water(p, rng, QRectF(0, hz + H * 0.06, W, H * 0.1), QColor(60, 130, 170), QColor(50, 110, 150),
          QColor(255, 255, 255, 160));
    for (int i = 0; i < 70; ++i) {
        const double x = rng.uniform(0, W), w = rng.uniform(4, 12), h = rng.uniform(6, 26);
        const double y = H * 0.9 + rng.uniform(0, H * 0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(mix(QColor(220, 214, 200), QColor(170, 160, 150), rng.uniform()));
        p.drawRect(QRectF(x, y - h, w, h));
    }
}

void lighthouse(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.62;
    p.fillRect(QRectF(0, 0, W, hz + 2), vertical(0, hz,
                                                 {{0, QColor(60, 50, 120)},
                                                  {0.5, QColor(220, 110, 80)},
                                                  {1, QColor(255, 200, 110)}}));
    sun(p, {W * 0.3, hz - H * 0.03}, H * 0.03, QColor(255, 240, 190), QColor(255, 170, 80));
    clouds(p, rng, QRectF(0, H * 0.06, W, H * 0.25), 4, QColor(240, 140, 130, 140));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(210, 130, 100), QColor(50, 40, 80),
          QColor(255, 210, 160, 180));
    sunPath(p, rng, W * 0.3, QRectF(0, hz, W, H - hz), QColor(255, 222, 150));
    // The fort's rocks and walls, then the banded tower.
    QPainterPath rocks(QPointF(W * 0.35, H));
    rocks.cubicTo(W * 0.4, H * 0.8, W * 0.55, H * 0.72, W * 0.75, H * 0.7);
    rocks.lineTo(W, H * 0.69);
    rocks.lineTo(W, H);
    rocks.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 34));
    p.drawPath(rocks);
    p.setBrush(QColor(70, 50, 50));
    p.drawRect(QRectF(W * 0.55, H * 0.64, W * 0.45, H * 0.07));
    const QRectF tower(W * 0.7, H * 0.3, W * 0.1, H * 0.34);
    p.setBrush(vertical(tower.top(), tower.bottom(),
                        {{0, QColor(250, 230, 210)}, {1, QColor(200, 170, 160)}}));
    p.drawRect(tower);
    p.setBrush(QColor(30, 26, 30));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(tower.left(), tower.top() + tower.height() * (0.18 + i * 0.28),
                          tower.width(), tower.height() * 0.1));
    p.drawRect(QRectF(tower.left() - 4, tower.top() - H * 0.012, tower.width() + 8, H * 0.012));
    p.setBrush(QColor(255, 236, 160));
    p.drawRect(QRectF(tower.left() + 3, tower.top() - H * 0.05, tower.width() - 6, H * 0.038));
    p.setBrush(QColor(40, 30, 30));
    p.drawPie(QRectF(tower.left() + 1, tower.top() - H * 0.075, tower.width() - 2, H * 0.05), 0,
              180 * 16);
    QRadialGradient beam(QPointF(tower.center().x(), tower.top() - H * 0.03), W * 0.5);
    beam.setColorAt(0, QColor(255, 240, 180, 120));
    beam.setColorAt(1, QColor(255, 240, 180, 0));
    p.setBrush(beam);
    p.drawPolygon(
        QPolygonF({{tower.center().x(), tower.top() - H * 0.03}, {0, H * 0.14}, {0, H * 0.3}}));
}

void pelourinho(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.8;
    sky(p, s, ground, QColor(40, 110, 200), QColor(170, 210, 240));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.12), 4, QColor(255, 255, 255, 200));
    houses(p, rng, -10, W * 0.27, ground, H * 0.3);
    houses(p, rng, W * 0.73, W + 10, ground, H * 0.3);
    church(p, QRectF(W * 0.26, H * 0.16, W * 0.48, ground - H * 0.16), QColor(236, 230, 214),
           QColor(70, 110, 170), QColor(110, 60, 30));
    // Cobbled square.
    p.fillRect(QRectF(0, ground, W, H - ground),
               vertical(ground, H, {{0, QColor(150, 130, 110)}, {1, QColor(110, 90, 74)}}));
    p.setPen(QPen(QColor(80, 64, 52, 160), 1));
    for (double y = ground + 4; y < H; y += 4 + (y - ground) * 0.08) {
        const double step = 6 + (y - ground) * 0.25;
        const double shift = rng.uniform(0, step);
        for (double x = -shift; x < W; x += step)
            p.drawArc(QRectF(x, y, step, 4 + (y - ground) * 0.05), 0, 180 * 16);
    }
}

void meetingOfWaters(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.24;
    sky(p, s, hz, QColor(110, 160, 210), QColor(230, 236, 230));
    clouds(p, rng, QRectF(0, H * 0.03, W, H * 0.12), 6, QColor(255, 255, 255, 200));
    forest(p, rng, 0, W, hz - H * 0.02, hz + H * 0.08, QColor(30, 70, 40), QColor(90, 140, 80),
           H * 0.012);
    // Dark water from the left, muddy water from the right, meeting along a wavering seam.
    const double top = hz + H * 0.07;
    p.fillRect(QRectF(0, top, W, H - top),
               vertical(top, H, {{0, QColor(40, 30, 24)}, {1, QColor(20, 14, 12)}}));
    QPainterPath muddy(QPointF(W * 0.3, top));
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const double y = top + t * (H - top);
        const double x = W * (0.32 + 0.28 * t) + std::sin(t * 18) * W * 0.012 * (1 + t * 3);
        muddy.lineTo(x, y);
    }
    muddy.lineTo(W, H);
    muddy.lineTo(W, top);
    muddy.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(top, H, {{0, QColor(190, 150, 100)}, {1, QColor(160, 110, 70)}}));
    p.drawPath(muddy);
    // Swirls where the two waters mix.
    for (int i = 0; i < 40; ++i) {
        const double t = std::pow(rng.uniform(), 0.8);
        const double y = top + t * (H - top);
        const double x = W * (0.32 + 0.28 * t) + rng.uniform(-0.02, 0.02) * W * (1 + t * 3);
        const double r = (4 + t * 26) * rng.uniform(0.5, 1.2);
        p.setBrush(QColor(150, 110, 70, int(rng.uniform(40, 110))));
        p.drawEllipse(QPointF(x, y), r * 1.8, r * 0.6);
    }
    water(p, rng, QRectF(0, top, W, H - top), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0),
          QColor(255, 255, 240, 90));
    // A riverboat on the dark water.
    const QPointF boat(W * 0.18, H * 0.68);
    p.setBrush(QColor(240, 240, 236));
    p.drawRect(QRectF(boat.x(), boat.y() - 16, 60, 10));
    p.setBrush(QColor(30, 80, 150));
    p.drawRect(QRectF(boat.x() - 8, boat.y() - 6, 80, 8));
    p.setBrush(QColor(200, 60, 40));
    p.drawRect(QRectF(boat.x() + 6, boat.y() - 24, 46, 8));
}

void forestRiver(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.5;
    sky(p, s, hz, QColor(150, 180, 200), QColor(236, 230, 210));
    sun(p, {W * 0.7, H * 0.2}, H * 0.03, QColor(255, 250, 230), QColor(255, 240, 200));
    p.fillRect(QRectF(0, hz, W, H - hz), QColor(16, 40, 22));
    forest(p, rng, 0, W, hz - H * 0.2, hz, QColor(36, 70, 44), QColor(110, 150, 100), H * 0.03);
    // Morning haze over the far trees.
    p.fillRect(QRectF(0, hz - H * 0.22, W, H * 0.2),
               vertical(hz - H * 0.22, hz,
                        {{0, QColor(236, 230, 210, 0)}, {1, QColor(236, 230, 210, 90)}}));
    forest(p, rng, -20, W * 0.28, hz - H * 0.36, hz + H * 0.18, QColor(20, 50, 28),
           QColor(70, 120, 60), H * 0.045);
    forest(p, rng, W * 0.78, W + 20, hz - H * 0.32, hz + H * 0.16, QColor(20, 50, 28),
           QColor(70, 120, 60), H * 0.045);
    QPainterPath river(QPointF(W * 0.2, hz));
    river.lineTo(W * 0.85, hz);
    river.cubicTo(W * 0.7, hz + H * 0.2, W * 0.95, hz + H * 0.35, W + 20, H);
    river.lineTo(-20, H);
    river.cubicTo(W * 0.1, H * 0.8, W * 0.35, hz + H * 0.1, W * 0.2, hz);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(
        hz, H, {{0, QColor(200, 196, 180)}, {0.3, QColor(90, 80, 60)}, {1, QColor(30, 26, 20)}}));
    p.drawPath(river);
    p.save();
    p.setClipPath(river);
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0),
          QColor(255, 250, 230, 130));
    p.restore();
    // The banks in the foreground.
    forest(p, rng, -30, W * 0.12, H * 0.62, H, QColor(16, 40, 22), QColor(60, 100, 50), H * 0.06);
    forest(p, rng, W * 0.9, W + 30, H * 0.6, H, QColor(16, 40, 22), QColor(60, 100, 50), H * 0.06);
}

void ouroPreto(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height();
    sky(p, s, H * 0.5, QColor(70, 120, 190), QColor(220, 214, 200));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.15), 4, QColor(255, 255, 255, 200));
    range(p, rng, -10, W + 10, H * 0.42, H * 0.06, H * 0.6, QColor(110, 130, 150),
          QColor(130, 140, 140));
    range(p, rng, -10, W + 10, H * 0.5, H * 0.05, H * 0.7, QColor(70, 100, 80),
          QColor(90, 110, 80));
    // The hill with the church on top and the town stepping down.
    QPainterPath hill(QPointF(-10, H));
    hill.cubicTo(W * 0.1, H * 0.6, W * 0.3, H * 0.52, W * 0.5, H * 0.52);
    hill.cubicTo(W * 0.7, H * 0.52, W * 0.9, H * 0.6, W + 10, H * 0.7);
    hill.lineTo(W + 10, H);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(H * 0.5, H, {{0, QColor(90, 130, 70)}, {1, QColor(50, 80, 40)}}));
    p.drawPath(hill);
    church(p, QRectF(W * 0.3, H * 0.3, W * 0.4, H * 0.23), QColor(240, 234, 220),
           QColor(150, 120, 80), QColor(90, 60, 40));
    for (int row = 0; row < 3; ++row)
        houses(p, rng, -10 - row * 23, W + 10, H * (0.7 + row * 0.13), H * 0.1);
}

void mountainsOfMinas(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height();
    sky(p, s, H * 0.6, QColor(120, 150, 200), QColor(250, 220, 180));
    sun(p, {W * 0.25, H * 0.3}, H * 0.04, QColor(255, 246, 220), QColor(255, 210, 150));
    // Ridges fading with distance: aerial perspective.
    const QColor nearTop(50, 80, 50), farTop(190, 180, 190);
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0;
        const QColor c = mix(farTop, nearTop, t);
        range(p, rng, -20, W + 20, H * (0.38 + t * 0.38), H * (0.06 + t * 0.05), H, c,
              mix(c, QColor(250, 230, 200), 0.35 - t * 0.3), 7);
    }
    // A winding dirt road across the nearest hill.
    QPainterPath road(QPointF(W * 0.55, H));
    road.cubicTo(W * 0.5, H * 0.92, W * 0.7, H * 0.9, W * 0.62, H * 0.84);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 110, 70), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(road);
}

void olinda(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.42;
    sky(p, s, hz, QColor(40, 120, 210), QColor(190, 220, 240));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.15), 5, QColor(255, 255, 255, 220));
    water(p, rng, QRectF(0, hz, W, H * 0.14), QColor(40, 120, 170), QColor(60, 160, 180),
          QColor(255, 255, 255, 200));
    // Church tower behind the roofs.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(238, 234, 222));
    p.drawRect(QRectF(W * 0.7, H * 0.22, W * 0.06, H * 0.4));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(W * 0.715, H * 0.26, W * 0.03, H * 0.06), 4, 4);
    p.setBrush(QColor(200, 120, 60));
    p.drawPolygon(QPolygonF({{W * 0.69, H * 0.22}, {W * 0.73, H * 0.15}, {W * 0.77, H * 0.22}}));
    palm(p, rng, {W * 0.3, H * 0.62}, {W * 0.27, H * 0.3}, H * 0.12, QColor(110, 90, 60),
         QColor(50, 120, 50));
    houses(p, rng, -10, W + 10, H * 0.78, H * 0.24);
    p.fillRect(QRectF(0, H * 0.78, W, H * 0.22),
               vertical(H * 0.78, H, {{0, QColor(160, 150, 130)}, {1, QColor(120, 110, 96)}}));
    p.setPen(QPen(QColor(100, 90, 80), 1));
    for (double y = H * 0.8; y < H; y += 8)
        p.drawLine(QPointF(0, y), QPointF(W, y + 2));
}

void iguacu(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), lip = H * 0.36;
    sky(p, s, lip, QColor(80, 140, 200), QColor(210, 226, 230));
    forest(p, rng, 0, W, lip - H * 0.1, lip + H * 0.02, QColor(30, 70, 36), QColor(100, 150, 80),
           H * 0.025);
    // Cliff face with curtains of water falling from its lip.
    p.fillRect(QRectF(0, lip, W, H * 0.36),
               vertical(lip, lip + H * 0.36, {{0, QColor(80, 70, 54)}, {1, QColor(50, 44, 36)}}));
    for (int i = 0; i < 420; ++i) {
        const double x = rng.uniform(0, W);
        if (std::sin(x / W * 11 + 1.5) < -0.55)
            continue; // gaps of bare rock between the falls
        const double len = rng.uniform(0.2, 0.36) * H;
        QColor c(245, 248, 250, int(rng.uniform(90, 220)));
        p.setPen(QPen(c, rng.uniform(1, 3.5), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, lip), QPointF(x + rng.uniform(-2, 2), lip + len));
    }
    // Mist rising from the pool, and a rainbow in it.
    for (int i = 0; i < 30; ++i) {
        const QPointF c(rng.uniform(0, W), lip + H * rng.uniform(0.3, 0.42));
        QRadialGradient mist(c, H * 0.12);
        mist.setColorAt(0, QColor(250, 252, 255, 120));
        mist.setColorAt(1, QColor(250, 252, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(mist);
        p.drawEllipse(c, H * 0.18, H * 0.1);
    }
    static const QColor bow[] = {{230, 60, 60}, {240, 150, 50}, {240, 230, 80},
                                 {80, 190, 80}, {70, 120, 220}, {130, 80, 190}};
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        QColor c = bow[i];
        c.setAlpha(70);
        p.setPen(QPen(c, H * 0.01));
        const double r = H * (0.5 - i * 0.01);
        p.drawArc(QRectF(W * 0.55 - r, H * 0.95 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    }
    water(p, rng, QRectF(0, lip + H * 0.4, W, H * 0.24), QColor(120, 140, 130), QColor(70, 90, 80),
          QColor(255, 255, 255, 150));
    forest(p, rng, -20, W * 0.2, H * 0.7, H, QColor(20, 50, 26), QColor(70, 120, 60), H * 0.05);
}

void araucarias(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.66;
    sky(p, s, hz, QColor(90, 140, 200), QColor(236, 226, 200));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.25), 4, QColor(255, 255, 255, 200));
    range(p, rng, -10, W + 10, hz - H * 0.03, H * 0.02, hz + 2, QColor(120, 140, 130),
          QColor(110, 130, 110));
    p.fillRect(QRectF(0, hz, W, H - hz),
               vertical(hz, H, {{0, QColor(150, 170, 90)}, {1, QColor(90, 120, 50)}}));
    // The candelabra pine: a straight trunk and upturned branch tufts forming a flat crown.
    auto tree = [&](double x, double base, double height) {
        p.setPen(QPen(QColor(60, 40, 30), height * 0.03, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, base), QPointF(x, base - height));
        const double crown = base - height;
        p.setPen(QPen(QColor(40, 60, 30), height * 0.012, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 14; ++i) {
            const double t = i / 13.0;
            const double spread = height * (0.18 + 0.3 * std::sin(t * pi));
            const double dx = (t - 0.5) * 2 * spread;
            const double dy = -height * 0.16 * std::sin(t * pi);
            const QPointF tip(x + dx, crown + dy - height * 0.04);
            QPainterPath branch(QPointF(x, crown + height * 0.1));
            branch.quadTo(QPointF(x + dx * 0.6, crown + height * 0.05), tip);
            p.drawPath(branch);
            p.setBrush(QColor(30, 60, 30));
            p.drawEllipse(tip, height * 0.06, height * 0.03);
        }
    };
    tree(W * 0.22, hz + H * 0.02, H * 0.28);
    tree(W * 0.5, hz, H * 0.2);
    tree(W * 0.8, hz + H * 0.04, H * 0.34);
    tree(W * 0.65, hz - H * 0.01, H * 0.14);
    // Grass in the foreground.
    p.setPen(QPen(QColor(70, 100, 40, 160), 1));
    for (int i = 0; i < 500; ++i) {
        const QPointF at(rng.uniform(0, W), rng.uniform(hz + H * 0.12, H));
        p.drawLine(at, at + QPointF(rng.uniform(-2, 2), -rng.uniform(3, 10)));
    }
}

void paulista(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.82;
    sky(p, s, ground, QColor(90, 140, 200), QColor(230, 220, 210));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(255, 255, 255, 200));
    p.setOpacity(0.5);
    skyline(p, rng, s, ground - H * 0.08, false);
    p.setOpacity(1);
    skyline(p, rng, s, ground, false);
    // The avenue with traffic.
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(70, 70, 76));
    p.setPen(QPen(QColor(240, 230, 200), 2, Qt::DashLine));
    p.drawLine(QPointF(0, ground + (H - ground) / 2), QPointF(W, ground + (H - ground) / 2));
    static const QColor cars[] = {
        {200, 40, 40}, {240, 240, 240}, {40, 60, 140}, {230, 190, 40}, {30, 30, 30}};
    for (int i = 0; i < 14; ++i) {
        const double x = rng.uniform(0, W);
        const double y = ground + (rng.uniform() < 0.5 ? 0.18 : 0.62) * (H - ground);
        p.setPen(Qt::NoPen);
        p.setBrush(cars[rng.range(0, 4)]);
        p.drawRoundedRect(QRectF(x, y, 28, 11), 3, 3);
    }
}

void saoPauloNight(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.86;
    sky(p, s, ground, QColor(10, 14, 40), QColor(70, 50, 80));
    for (int i = 0; i < 80; ++i) {
        p.setPen(QPen(QColor(255, 255, 240, int(rng.uniform(60, 200))), rng.uniform(0.6, 1.6)));
        p.drawPoint(QPointF(rng.uniform(0, W), rng.uniform(0, H * 0.4)));
    }
    sun(p, {W * 0.8, H * 0.14}, H * 0.03, QColor(250, 246, 220), QColor(220, 220, 255));
    skyline(p, rng, s, ground, true);
    // Light trails of traffic on the avenue.
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(18, 16, 24));
    for (int i = 0; i < 16; ++i) {
        const double y = ground + rng.uniform(0.15, 0.9) * (H - ground);
        const QColor c =
            y < ground + (H - ground) / 2 ? QColor(255, 70, 50) : QColor(255, 240, 200);
        QLinearGradient trail(0, 0, W, 0);
        trail.setColorAt(0, QColor(c.red(), c.green(), c.blue(), 0));
        trail.setColorAt(0.5, c);
        trail.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
        p.setPen(QPen(QBrush(trail), rng.uniform(1, 2.5)));
        p.drawLine(QPointF(0, y), QPointF(W, y + rng.uniform(-1, 1)));
    }
}

} // namespace

const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> list{
        {QStringLiteral("am01.jpg"), {800, 600}, meetingOfWaters},
        {QStringLiteral("am02.jpg"), {640, 480}, forestRiver},
        {QStringLiteral("ba01.jpg"), {480, 640}, lighthouse},
        {QStringLiteral("ba02.jpg"), {640, 480}, pelourinho},
        {QStringLiteral("mg01.jpg"), {600, 800}, ouroPreto},
        {QStringLiteral("mg02.jpg"), {800, 600}, mountainsOfMinas},
        {QStringLiteral("pe01.jpg"), {800, 600}, olinda},
        {QStringLiteral("pr01.jpg"), {800, 600}, iguacu},
        {QStringLiteral("pr02.jpg"), {480, 640}, araucarias},
        {QStringLiteral("rj01.jpg"), {800, 600}, sugarloafSunset},
        {QStringLiteral("rj02.jpg"), {640, 480}, copacabana},
        {QStringLiteral("rj03.jpg"), {480, 640}, redeemer},
        {QStringLiteral("sp01.jpg"), {800, 600}, paulista},
        {QStringLiteral("sp02.jpg"), {640, 480}, saoPauloNight},
        {QStringLiteral("mapa01.jpg"), {800, 600}, mapRegions, false},
        {QStringLiteral("mapa02.jpg"), {600, 800}, mapCapitals, false},
        {QStringLiteral("mapa03.jpg"), {640, 480}, mapRivers, false},
    };
    return list;
}

QImage render(const Picture& picture)
{
    Rng rng(picture.file);
    QImage image(picture.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        picture.draw(p, QSizeF(picture.size), rng);
    }
    if (picture.photo) {
        vignette(image, 0.35);
        addGrain(image, 0.05, rng);
    }
    return image;
}

} // namespace Scenes
