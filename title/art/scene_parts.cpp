#include "title/art/scene_parts.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

using namespace ArtKit;

namespace Scenes {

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
        // The picture's width in the recipe's coordinates, whatever size it is drawn at.
        const double w = rng.uniform(0.06, 0.14) * p.device()->width() / p.worldTransform().m11();
        for (int j = 0; j < 9; ++j) {
            const double dx = rng.uniform(-0.5, 0.5) * w;
            const double r = w * rng.uniform(0.12, 0.26) * (1.2 - std::abs(dx) / w);
            QRadialGradient puff(c + QPointF(dx, -r * 0.2), r * 1.4);
            QColor inner = colour, outer = colour;
            inner.setAlpha(colour.alpha() * 9 / 10);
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
           const QColor& top, const QColor& low, int detail)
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
        // Rows and columns of windows at least three panel pixels apart, or the panel's
        // dropped rows beat against them.
        windowGrid(p, rng, r.adjusted(3, 4, -3, 0), s.width() * 0.0095, s.height() * 0.0125,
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

// A standing figure seen from afar: head, body and a hat, h tall from the feet up.
void figure(QPainter& p, QPointF feet, double h, const QColor& cloth)
{
    p.setPen(Qt::NoPen);
    p.setBrush(cloth);
    QPainterPath body(feet + QPointF(-h * 0.12, 0));
    body.lineTo(feet + QPointF(-h * 0.08, -h * 0.72));
    body.lineTo(feet + QPointF(h * 0.08, -h * 0.72));
    body.lineTo(feet + QPointF(h * 0.12, 0));
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(110, 76, 52));
    p.drawEllipse(feet + QPointF(0, -h * 0.82), h * 0.09, h * 0.1);
    p.setBrush(QColor(46, 36, 28));
    p.drawRect(QRectF(feet.x() - h * 0.14, feet.y() - h * 0.92, h * 0.28, h * 0.03));
}

} // namespace Scenes
