#include "title/art/travel_plates.h"

#include "title/art/scene_parts.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

using namespace ArtKit;
using namespace Scenes;

namespace TravelPlates {

namespace {

const QColor ink(46, 36, 28);

// A pack mule or horse in profile, its load on the back, l long.
void packAnimal(QPainter& p, QPointF hoof, double l, bool loaded)
{
    p.setPen(QPen(ink, std::max(1.0, l * 0.05)));
    for (const double x : {0.1, 0.25, 0.7, 0.85})
        p.drawLine(hoof + QPointF(x * l, 0), hoof + QPointF(x * l, -l * 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 70, 50));
    p.drawEllipse(QRectF(hoof.x(), hoof.y() - l * 0.75, l, l * 0.4));
    QPainterPath neck(hoof + QPointF(l * 0.85, -l * 0.65));
    neck.lineTo(hoof + QPointF(l * 1.2, -l * 0.95));
    neck.lineTo(hoof + QPointF(l * 1.32, -l * 0.82));
    neck.lineTo(hoof + QPointF(l * 0.98, -l * 0.5));
    neck.closeSubpath();
    p.drawPath(neck);
    if (loaded) {
        p.setBrush(QColor(190, 170, 130));
        p.drawRect(QRectF(hoof.x() + l * 0.15, hoof.y() - l * 1.02, l * 0.6, l * 0.34));
    }
}

// A wading bird: a long neck, a long beak and thin legs; tall is its height.
void wader(QPainter& p, QPointF foot, double tall, const QColor& plumage)
{
    p.setPen(QPen(ink, std::max(1.0, tall * 0.025)));
    p.drawLine(foot, foot + QPointF(tall * 0.05, -tall * 0.45));
    p.drawLine(foot + QPointF(tall * 0.12, 0), foot + QPointF(tall * 0.08, -tall * 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(plumage);
    p.drawEllipse(QRectF(foot.x() - tall * 0.12, foot.y() - tall * 0.68, tall * 0.36, tall * 0.26));
    p.setPen(QPen(plumage.darker(115), tall * 0.05, Qt::SolidLine, Qt::RoundCap));
    QPainterPath neck(foot + QPointF(tall * 0.2, -tall * 0.6));
    neck.quadTo(foot + QPointF(tall * 0.34, -tall * 0.8),
                foot + QPointF(tall * 0.24, -tall * 0.96));
    p.setBrush(Qt::NoBrush);
    p.drawPath(neck);
    p.setPen(QPen(ink, std::max(1.0, tall * 0.02)));
    p.drawLine(foot + QPointF(tall * 0.24, -tall * 0.96), foot + QPointF(tall * 0.44, -tall * 0.9));
}

// A bird in flight far off: two curved strokes.
void flyingBird(QPainter& p, QPointF at, double w)
{
    QPainterPath bird(at + QPointF(-w, -w * 0.35));
    bird.quadTo(at + QPointF(-w * 0.45, -w * 0.6), at);
    bird.quadTo(at + QPointF(w * 0.45, -w * 0.6), at + QPointF(w, -w * 0.35));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, std::max(1.0, w * 0.15)));
    p.drawPath(bird);
}

// A square-rigged ship of the period under sail, L long at the waterline.
void squareRigger(QPainter& p, QPointF at, double L)
{
    QPainterPath hull(at);
    hull.lineTo(at + QPointF(L, 0));
    hull.lineTo(at + QPointF(L * 1.08, -L * 0.1));
    hull.lineTo(at + QPointF(-L * 0.04, -L * 0.12));
    hull.closeSubpath();
    p.setPen(QPen(ink, std::max(1.0, L * 0.008)));
    p.setBrush(QColor(60, 44, 32));
    p.drawPath(hull);
    p.setPen(QPen(QColor(230, 220, 190), L * 0.012));
    p.drawLine(at + QPointF(0, -L * 0.08), at + QPointF(L * 1.04, -L * 0.07));
    for (int m = 0; m < 3; ++m) {
        const double x = at.x() + L * (0.22 + m * 0.3), h = L * (m == 1 ? 0.8 : 0.66);
        p.setPen(QPen(ink, std::max(1.0, L * 0.01)));
        p.drawLine(QPointF(x, at.y() - L * 0.1), QPointF(x, at.y() - h));
        p.setPen(QPen(QColor(130, 116, 96), 0.8));
        p.setBrush(QColor(240, 234, 216));
        for (int k = 0; k < 3; ++k) {
            const double top = at.y() - h + L * 0.04 + k * h * 0.28;
            const double w = L * (0.13 - k * 0.012);
            QPainterPath sail(QPointF(x - w * (1 - k * 0.1), top));
            sail.lineTo(x + w * (1 - k * 0.1), top);
            sail.quadTo(QPointF(x + w * 1.1, top + h * 0.14), QPointF(x + w, top + h * 0.24));
            sail.lineTo(x - w, top + h * 0.24);
            sail.quadTo(QPointF(x - w * 0.9, top + h * 0.12), QPointF(x - w * (1 - k * 0.1), top));
            p.drawPath(sail);
        }
    }
    p.setPen(QPen(ink, std::max(1.0, L * 0.006)));
    p.drawLine(at + QPointF(L * 1.06, -L * 0.1), at + QPointF(L * 1.35, -L * 0.3));
    p.drawLine(at + QPointF(L * 1.35, -L * 0.3), at + QPointF(L * 0.52, -L * 0.8));
}

// A single araucaria: a straight trunk crowned by upturned branches ending in tufts, a
// candelabrum; h tall.
void araucaria(QPainter& p, QPointF base, double h, Rng& rng, const QColor& leaf)
{
    p.setPen(QPen(QColor(70, 50, 36), h * 0.025, Qt::SolidLine, Qt::RoundCap));
    const QPointF top = base - QPointF(0, h);
    p.drawLine(base, top);
    const int tiers = 4;
    for (int t = 0; t < tiers; ++t) {
        const double y = top.y() + h * 0.04 * t;
        const double spread = h * (0.34 - t * 0.05);
        for (int side : {-1, 1}) {
            const QPointF tip(top.x() + side * spread * rng.uniform(0.85, 1.1),
                              y - h * rng.uniform(0.04, 0.1));
            QPainterPath arm(QPointF(top.x(), y + h * 0.1));
            arm.quadTo(QPointF((top.x() + tip.x()) / 2, y + h * 0.08), tip);
            p.setPen(QPen(QColor(70, 50, 36), h * 0.012, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(arm);
            p.setPen(Qt::NoPen);
            p.setBrush(leaf);
            p.drawEllipse(tip, h * 0.07, h * 0.03);
        }
    }
    p.setBrush(leaf.darker(110));
    p.drawEllipse(top, h * 0.11, h * 0.035);
}

// A tall tree of the virgin forest: a pale buttressed trunk and a broad crown.
void forestGiant(QPainter& p, QPointF base, double h, Rng& rng, const QColor& leaf)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 156, 130));
    QPainterPath trunk(base + QPointF(-h * 0.08, 0));
    trunk.quadTo(base + QPointF(-h * 0.03, -h * 0.08), base + QPointF(-h * 0.025, -h * 0.75));
    trunk.lineTo(base + QPointF(h * 0.025, -h * 0.75));
    trunk.quadTo(base + QPointF(h * 0.03, -h * 0.08), base + QPointF(h * 0.08, 0));
    trunk.closeSubpath();
    p.drawPath(trunk);
    for (int i = 0; i < 9; ++i) {
        const QPointF c =
            base + QPointF(rng.uniform(-0.22, 0.22) * h, -h * rng.uniform(0.72, 0.95));
        const double r = h * rng.uniform(0.08, 0.14);
        QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.2);
        g.setColorAt(0, leaf.lighter(130));
        g.setColorAt(1, leaf.darker(130));
        p.setBrush(g);
        p.drawEllipse(c, r * 1.3, r);
    }
}

// A jangada: the raft of the northeastern fishermen with its triangular sail.
void raft(QPainter& p, QPointF at, double L)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 90, 60));
    p.drawRect(QRectF(at.x(), at.y() - L * 0.05, L, L * 0.05));
    p.setPen(QPen(ink, std::max(1.0, L * 0.02)));
    p.drawLine(at + QPointF(L * 0.45, -L * 0.05), at + QPointF(L * 0.45, -L * 0.85));
    p.setPen(QPen(QColor(150, 130, 100), 0.8));
    p.setBrush(QColor(244, 238, 222));
    p.drawPolygon(QPolygonF({at + QPointF(L * 0.47, -L * 0.85), at + QPointF(L * 0.47, -L * 0.1),
                             at + QPointF(L * 0.95, -L * 0.12)}));
}

// A walled colonial townhouse, storeys high, with a row of balconied doors on each upper
// floor; tiled marks the front covered in glazed tiles, as in São Luís.
void townhouse(QPainter& p, QRectF r, int storeys, const QColor& wall, bool tiled)
{
    p.setPen(QPen(wall.darker(160), 1));
    p.setBrush(wall);
    p.drawRect(r);
    if (tiled) {
        // A pattern of small lozenges over the front, as the tiles give it.
        p.setPen(QPen(wall.darker(135), std::max(0.6, r.width() / 160)));
        const double step = r.width() / 18;
        for (double x = r.left(); x < r.right(); x += step)
            for (double y = r.top(); y < r.bottom(); y += step) {
                p.drawLine(QPointF(x, y + step / 2), QPointF(x + step / 2, y));
                p.drawLine(QPointF(x + step / 2, y), QPointF(x + step, y + step / 2));
            }
    }
    p.setPen(QPen(QColor(80, 50, 30), 1));
    p.setBrush(QColor(150, 70, 40));
    p.drawPolygon(QPolygonF({{r.left() - r.width() * 0.04, r.top()},
                             {r.left() + r.width() * 0.1, r.top() - r.height() * 0.12},
                             {r.right() - r.width() * 0.1, r.top() - r.height() * 0.12},
                             {r.right() + r.width() * 0.04, r.top()}}));
    const int openings = 4;
    const double floorH = r.height() / storeys;
    for (int f = 0; f < storeys; ++f) {
        for (int i = 0; i < openings; ++i) {
            const double cx = r.left() + r.width() * (i + 0.5) / openings;
            const double top = r.top() + f * floorH + floorH * 0.2;
            p.setPen(QPen(QColor(240, 236, 226), std::max(1.0, r.width() * 0.01)));
            p.setBrush(QColor(50, 70, 60));
            p.drawRect(QRectF(cx - r.width() * 0.06, top, r.width() * 0.12, floorH * 0.66));
            if (f > 0 || storeys == 1) {
                p.setPen(QPen(ink, std::max(1.0, r.width() * 0.008)));
                p.drawLine(QPointF(cx - r.width() * 0.09, top + floorH * 0.62),
                           QPointF(cx + r.width() * 0.09, top + floorH * 0.62));
                for (double x = -0.08; x <= 0.081; x += 0.04)
                    p.drawLine(QPointF(cx + r.width() * x, top + floorH * 0.45),
                               QPointF(cx + r.width() * x, top + floorH * 0.62));
            }
        }
    }
}

} // namespace

// The bay's mouth from the open sea: the Sugar Loaf and its neighbour, the fortress on the
// point across, a frigate making for the harbour.
void bayEntrance(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.62;
    sky(p, s, hz, QColor(120, 150, 186), QColor(236, 230, 214));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.22), 6, QColor(250, 248, 240, 220));
    range(p, rng, -20, W * 0.4, hz - H * 0.12, H * 0.06, hz + 1, QColor(110, 130, 120),
          QColor(90, 110, 100));
    // The granite cone seen a little from the side, steep toward the sea.
    QPainterPath loaf(QPointF(W * 0.36, hz + 1));
    loaf.cubicTo(W * 0.38, hz - H * 0.26, W * 0.41, hz - H * 0.42, W * 0.46, hz - H * 0.44);
    loaf.cubicTo(W * 0.5, hz - H * 0.45, W * 0.53, hz - H * 0.3, W * 0.58, hz + 1);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(hz - H * 0.44, hz, {{0, QColor(150, 140, 130)}, {1, QColor(80, 80, 70)}}));
    p.drawPath(loaf);
    QPainterPath hill(QPointF(W * 0.5, hz + 1));
    hill.cubicTo(W * 0.56, hz - H * 0.1, W * 0.62, hz - H * 0.13, W * 0.68, hz - H * 0.1);
    hill.cubicTo(W * 0.72, hz - H * 0.07, W * 0.74, hz - H * 0.02, W * 0.76, hz + 1);
    p.setBrush(QColor(70, 90, 60));
    p.drawPath(hill);
    forest(p, rng, W * 0.52, W * 0.74, hz - H * 0.09, hz, QColor(50, 70, 44), QColor(100, 130, 80),
           H * 0.016);
    // The low fortress on the eastern point, its walls at the water.
    range(p, rng, W * 0.8, W + 20, hz - H * 0.07, H * 0.03, hz + 1, QColor(90, 110, 80),
          QColor(70, 90, 60));
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(226, 218, 196));
    p.drawRect(QRectF(W * 0.82, hz - H * 0.04, W * 0.14, H * 0.04));
    for (double x = W * 0.82; x < W * 0.96; x += W * 0.014)
        p.drawRect(QRectF(x, hz - H * 0.05, W * 0.007, H * 0.01));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(130, 150, 160), QColor(60, 80, 90),
          QColor(255, 255, 255, 160));
    squareRigger(p, {W * 0.12, H * 0.86}, W * 0.3);
    squareRigger(p, {W * 0.66, H * 0.72}, W * 0.1);
    for (int i = 0; i < 5; ++i)
        flyingBird(p, {W * rng.uniform(0.55, 0.9), H * rng.uniform(0.1, 0.3)}, W * 0.01);
}

// A road climbing to a small church on a rise, whitewashed houses along it and an ox cart.
void inlandVillage(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.6;
    sky(p, s, ground, QColor(140, 166, 196), QColor(238, 232, 216));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 4, QColor(250, 250, 244, 210));
    range(p, rng, -20, W + 20, ground - H * 0.12, H * 0.05, ground + 2, QColor(120, 140, 110),
          QColor(100, 120, 90), 9);
    QPainterPath rise(QPointF(-10, H));
    rise.lineTo(-10, ground + H * 0.02);
    rise.cubicTo(W * 0.3, ground - H * 0.08, W * 0.6, ground - H * 0.1, W + 10, ground + H * 0.04);
    rise.lineTo(W + 10, H);
    rise.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(
        vertical(ground - H * 0.1, H, {{0, QColor(150, 150, 100)}, {1, QColor(120, 110, 70)}}));
    p.drawPath(rise);
    church(p, QRectF(W * 0.44, ground - H * 0.3, W * 0.14, H * 0.22), QColor(244, 240, 228),
           QColor(150, 130, 100), QColor(80, 60, 40));
    // Low houses with lime-washed walls down both sides of the road; those on the right,
    // nearer, show a window beside the door.
    auto cottage = [&](double x, double y, double w, double h, bool window) {
        p.setPen(QPen(ink, 1));
        p.setBrush(window ? QColor(232, 222, 200) : QColor(238, 232, 218));
        p.drawRect(QRectF(x, y - h, w, h));
        p.setBrush(QColor(150, 80, 50));
        p.drawPolygon(QPolygonF({{x - 3, y - h}, {x + w / 2, y - h * 1.42}, {x + w + 3, y - h}}));
        p.setBrush(QColor(60, 80, 90));
        if (window)
            p.drawRect(QRectF(x + w * 0.15, y - h * 0.6, w * 0.2, h * 0.3));
        p.drawRect(QRectF(x + w * (window ? 0.6 : 0.4), y - h * 0.65, w * 0.2, h * 0.65));
    };
    for (int i = 0; i < 6; ++i)
        cottage(W * (0.06 + i * 0.065), ground - H * 0.02 + i * H * 0.01, W * 0.06, H * 0.07,
                false);
    for (int i = 0; i < 4; ++i)
        cottage(W * (0.66 + i * 0.08), ground + H * 0.01 + i * H * 0.012, W * 0.065, H * 0.075,
                true);
    // The dirt road and the cart on it.
    QPainterPath road(QPointF(W * 0.3, H));
    road.cubicTo(W * 0.42, H * 0.85, W * 0.5, H * 0.72, W * 0.51, ground - H * 0.08);
    road.lineTo(W * 0.53, ground - H * 0.08);
    road.cubicTo(W * 0.56, H * 0.72, W * 0.66, H * 0.85, W * 0.76, H);
    road.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 176, 130));
    p.drawPath(road);
    const QPointF cart(W * 0.5, H * 0.86);
    p.setBrush(QColor(110, 80, 50));
    p.drawRect(QRectF(cart.x(), cart.y() - H * 0.06, W * 0.1, H * 0.04));
    p.setPen(QPen(ink, std::max(1.0, W * 0.004)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cart.x() + W * 0.05, cart.y() - H * 0.01), W * 0.025, W * 0.025);
    packAnimal(p, cart + QPointF(-W * 0.11, H * 0.01), W * 0.08, false);
    packAnimal(p, cart + QPointF(-W * 0.2, H * 0.01), W * 0.08, false);
    figure(p, {W * 0.72, H * 0.9}, H * 0.09, QColor(200, 190, 170));
    figure(p, {W * 0.25, H * 0.8}, H * 0.07, QColor(150, 60, 50));
}

// The town spread over the hills below, church towers standing out, the Itacolomi peak behind.
void vilaRicaFromTheHill(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height();
    sky(p, s, H * 0.5, QColor(130, 156, 190), QColor(236, 228, 212));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.16), 4, QColor(250, 248, 240, 200));
    // The peak with its rock thumb.
    QPainterPath peak(QPointF(W * 0.4, H * 0.42));
    peak.cubicTo(W * 0.5, H * 0.3, W * 0.6, H * 0.26, W * 0.66, H * 0.25);
    peak.lineTo(W * 0.67, H * 0.2);
    peak.lineTo(W * 0.71, H * 0.2);
    peak.lineTo(W * 0.72, H * 0.26);
    peak.cubicTo(W * 0.8, H * 0.28, W * 0.9, H * 0.34, W + 10, H * 0.38);
    peak.lineTo(W + 10, H * 0.5);
    peak.lineTo(W * 0.4, H * 0.5);
    peak.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 130, 120));
    p.drawPath(peak);
    range(p, rng, -20, W + 20, H * 0.44, H * 0.05, H * 0.62, QColor(100, 120, 90),
          QColor(80, 100, 70));
    range(p, rng, -20, W + 20, H * 0.56, H * 0.04, H, QColor(130, 130, 90), QColor(110, 100, 70));
    // Houses in rows along the slopes, the churches each on its own rise.
    for (int row = 0; row < 6; ++row) {
        const double y = H * (0.58 + row * 0.05);
        double x = rng.uniform(-W * 0.05, W * 0.05);
        while (x < W) {
            const double w = W * rng.uniform(0.05, 0.08), h = H * rng.uniform(0.02, 0.03);
            p.setPen(QPen(ink, 0.8));
            p.setBrush(mix(QColor(240, 234, 220), QColor(210, 190, 160), rng.uniform()));
            p.drawRect(QRectF(x, y - h, w, h));
            p.setBrush(QColor(150, 76, 46));
            p.drawRect(QRectF(x - 1, y - h - H * 0.008, w + 2, H * 0.008));
            x += w + W * rng.uniform(0.005, 0.03);
        }
    }
    church(p, QRectF(W * 0.12, H * 0.5, W * 0.2, H * 0.1), QColor(244, 240, 230),
           QColor(140, 120, 90), QColor(80, 60, 40));
    church(p, QRectF(W * 0.62, H * 0.6, W * 0.18, H * 0.09), QColor(240, 236, 226),
           QColor(140, 120, 90), QColor(80, 60, 40));
    church(p, QRectF(W * 0.4, H * 0.74, W * 0.16, H * 0.08), QColor(236, 232, 220),
           QColor(140, 120, 90), QColor(80, 60, 40));
    // The hill the viewer stands on, with a traveller and his mule.
    QPainterPath near(QPointF(-10, H));
    near.lineTo(-10, H * 0.88);
    near.cubicTo(W * 0.3, H * 0.84, W * 0.6, H * 0.9, W + 10, H * 0.93);
    near.lineTo(W + 10, H);
    near.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 80, 50));
    p.drawPath(near);
    figure(p, {W * 0.2, H * 0.88}, H * 0.07, QColor(60, 50, 40));
    packAnimal(p, {W * 0.26, H * 0.885}, W * 0.12, true);
}

// The hill town above the sea: white churches and convents among palms, rafts in the
// foreground.
void olindaFromTheSea(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.6;
    sky(p, s, hz, QColor(110, 150, 196), QColor(236, 234, 222));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(252, 250, 244, 220));
    QPainterPath hill(QPointF(-10, hz + 1));
    hill.cubicTo(W * 0.15, hz - H * 0.06, W * 0.3, hz - H * 0.24, W * 0.5, hz - H * 0.25);
    hill.cubicTo(W * 0.7, hz - H * 0.25, W * 0.85, hz - H * 0.1, W + 10, hz - H * 0.04);
    hill.lineTo(W + 10, hz + 1);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(hz - H * 0.25, hz, {{0, QColor(100, 130, 80)}, {1, QColor(70, 100, 60)}}));
    p.drawPath(hill);
    church(p, QRectF(W * 0.42, hz - H * 0.36, W * 0.12, H * 0.13), QColor(248, 246, 238),
           QColor(150, 130, 100), QColor(80, 60, 40));
    church(p, QRectF(W * 0.22, hz - H * 0.22, W * 0.09, H * 0.1), QColor(246, 242, 232),
           QColor(150, 130, 100), QColor(80, 60, 40));
    // A long convent block on the slope.
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(244, 240, 228));
    p.drawRect(QRectF(W * 0.6, hz - H * 0.18, W * 0.18, H * 0.06));
    p.setBrush(QColor(150, 76, 46));
    p.drawRect(QRectF(W * 0.595, hz - H * 0.195, W * 0.19, H * 0.015));
    p.setBrush(QColor(70, 60, 50));
    for (int i = 0; i < 7; ++i)
        p.drawRect(QRectF(W * (0.61 + i * 0.024), hz - H * 0.165, W * 0.01, H * 0.02));
    houses(p, rng, W * 0.05, W * 0.95, hz - H * 0.01, H * 0.04);
    for (int i = 0; i < 9; ++i) {
        const double x = W * rng.uniform(0.02, 0.98);
        palm(p, rng, {x, hz}, {x + W * rng.uniform(-0.02, 0.02), hz - H * rng.uniform(0.1, 0.16)},
             H * 0.05, QColor(110, 90, 60), QColor(60, 100, 50));
    }
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(100, 150, 160), QColor(40, 90, 110),
          QColor(255, 255, 255, 170));
    raft(p, {W * 0.12, H * 0.9}, W * 0.16);
    raft(p, {W * 0.6, H * 0.78}, W * 0.09);
    raft(p, {W * 0.82, H * 0.84}, W * 0.12);
}

// Giant trees over a dark river, lianas hanging, a canoe with paddlers.
void forestRiverbank(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), bank = H * 0.66;
    sky(p, s, bank, QColor(150, 170, 180), QColor(220, 224, 210));
    forest(p, rng, -20, W + 20, H * 0.3, bank, QColor(30, 56, 34), QColor(90, 130, 80), H * 0.05);
    for (int i = 0; i < 5; ++i)
        forestGiant(p, {W * (0.08 + i * 0.2 + rng.uniform(-0.04, 0.04)), bank},
                    H * rng.uniform(0.5, 0.7), rng, QColor(60, 100, 60));
    // Lianas looping down from the crowns.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 70, 40), std::max(1.0, W * 0.002)));
    for (int i = 0; i < 14; ++i) {
        const double x = W * rng.uniform(0, 1), top = H * rng.uniform(0.1, 0.3);
        QPainterPath vine(QPointF(x, top));
        vine.quadTo(QPointF(x + W * rng.uniform(-0.05, 0.05), top + H * 0.3),
                    QPointF(x + W * rng.uniform(-0.03, 0.03), bank - H * rng.uniform(0, 0.1)));
        p.drawPath(vine);
    }
    water(p, rng, QRectF(0, bank, W, H - bank), QColor(170, 170, 150), QColor(120, 120, 100),
          QColor(240, 240, 226, 160));
    // The dugout and its crew.
    const QPointF c(W * 0.3, H * 0.84);
    QPainterPath canoe(c);
    canoe.lineTo(c + QPointF(W * 0.36, 0));
    canoe.quadTo(c + QPointF(W * 0.3, H * 0.04), c + QPointF(W * 0.18, H * 0.04));
    canoe.quadTo(c + QPointF(W * 0.06, H * 0.04), c);
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(90, 60, 40));
    p.drawPath(canoe);
    for (int i = 0; i < 4; ++i) {
        const QPointF at = c + QPointF(W * (0.06 + i * 0.08), 0);
        figure(p, at, H * 0.07, QColor(120, 90, 60));
        p.setPen(QPen(ink, std::max(1.0, W * 0.003)));
        p.drawLine(at + QPointF(W * 0.01, -H * 0.05), at + QPointF(-W * 0.02, H * 0.05));
    }
    // Herons on a fallen trunk.
    p.setPen(QPen(QColor(80, 60, 40), H * 0.015));
    p.drawLine(QPointF(W * 0.72, bank + H * 0.03), QPointF(W, bank + H * 0.07));
    wader(p, {W * 0.8, bank + H * 0.04}, H * 0.09, QColor(244, 244, 240));
    wader(p, {W * 0.88, bank + H * 0.055}, H * 0.08, QColor(244, 244, 240));
}

// The great falls seen from below: a crescent of cascades pouring over basalt steps into a
// cloud of spray.
void iguacuFalls(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), lip = H * 0.34, pool = H * 0.7;
    sky(p, s, lip, QColor(130, 160, 196), QColor(234, 232, 220));
    clouds(p, rng, QRectF(0, H * 0.03, W, H * 0.14), 4, QColor(252, 250, 246, 210));
    forest(p, rng, -20, W + 20, lip - H * 0.1, lip + H * 0.02, QColor(36, 70, 40),
           QColor(100, 140, 80), H * 0.03);
    // Two tiers of dark rock with the falls over them.
    for (int tier = 0; tier < 2; ++tier) {
        const double top = lip + tier * H * 0.17, bottom = top + H * 0.17;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 66, 60));
        p.drawRect(QRectF(0, top, W, bottom - top));
        double x = -W * 0.02;
        while (x < W) {
            const double w = W * rng.uniform(0.06, 0.16);
            p.setBrush(
                vertical(top, bottom, {{0, QColor(240, 242, 240)}, {1, QColor(210, 216, 216)}}));
            p.drawRect(QRectF(x, top, w, bottom - top));
            p.setPen(QPen(QColor(180, 190, 190), 1));
            for (double sx = x + 2; sx < x + w; sx += 4)
                p.drawLine(QPointF(sx, top), QPointF(sx + rng.uniform(-1, 1), bottom));
            p.setPen(Qt::NoPen);
            x += w + W * rng.uniform(0.005, 0.025);
        }
        forest(p, rng, -20, W + 20, bottom - H * 0.02, bottom + H * 0.01, QColor(40, 70, 40),
               QColor(100, 140, 80), H * 0.018);
    }
    // Spray rising from the pool.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 30; ++i) {
        const QPointF c(W * rng.uniform(0, 1), pool - H * rng.uniform(0, 0.08));
        const double r = H * rng.uniform(0.04, 0.09);
        QRadialGradient mist(c, r);
        mist.setColorAt(0, QColor(250, 250, 250, 150));
        mist.setColorAt(1, QColor(250, 250, 250, 0));
        p.setBrush(mist);
        p.drawEllipse(c, r * 1.6, r);
    }
    water(p, rng, QRectF(0, pool, W, H - pool), QColor(170, 180, 170), QColor(80, 90, 70),
          QColor(255, 255, 255, 170));
    // Travellers on a rock in the foreground.
    p.setBrush(QColor(130, 120, 104));
    p.drawEllipse(QRectF(W * 0.02, H * 0.86, W * 0.3, H * 0.2));
    figure(p, {W * 0.12, H * 0.88}, H * 0.08, QColor(60, 50, 40));
    figure(p, {W * 0.18, H * 0.885}, H * 0.075, QColor(130, 50, 40));
}

// The southern upland: rolling grass, stands of araucarias, a drover's mule train.
void pineUplands(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.55;
    sky(p, s, hz, QColor(120, 146, 180), QColor(232, 230, 220));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.2), 5, QColor(250, 250, 246, 210));
    range(p, rng, -20, W + 20, hz - H * 0.03, H * 0.02, hz + H * 0.05, QColor(120, 140, 120),
          QColor(110, 130, 110));
    p.fillRect(QRectF(0, hz + H * 0.04, W, H),
               vertical(hz, H, {{0, QColor(150, 160, 100)}, {1, QColor(110, 120, 70)}}));
    for (int i = 0; i < 16; ++i) {
        const double depth = rng.uniform();
        const double h = H * (0.05 + depth * 0.12);
        araucaria(p, {W * rng.uniform(0, 1), hz + H * 0.04 + depth * H * 0.08}, h, rng,
                  QColor(60, 80, 50));
    }
    araucaria(p, {W * 0.22, H * 0.86}, H * 0.5, rng, QColor(40, 60, 36));
    araucaria(p, {W * 0.78, H * 0.8}, H * 0.42, rng, QColor(44, 64, 40));
    // The mule train crossing the grass.
    for (int i = 0; i < 5; ++i)
        packAnimal(p, {W * (0.34 + i * 0.075), H * (0.8 - i * 0.008)}, W * 0.055, true);
    figure(p, {W * 0.3, H * 0.81}, H * 0.05, QColor(120, 40, 36));
}

// A mule train on a stony track across range after range of hills, the far ones pale.
void roadToTheMines(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height();
    sky(p, s, H * 0.4, QColor(140, 160, 190), QColor(238, 232, 218));
    sun(p, {W * 0.78, H * 0.18}, H * 0.03, QColor(255, 250, 236), QColor(250, 236, 200));
    const QColor ridges[] = {{190, 196, 200}, {160, 170, 170}, {125, 140, 130}, {95, 110, 95}};
    for (int i = 0; i < 4; ++i)
        range(p, rng, -20, W + 20, H * (0.34 + i * 0.09), H * (0.06 + i * 0.02), H, ridges[i],
              ridges[i].darker(110), 8 + i);
    QPainterPath track(QPointF(-10, H * 0.92));
    track.cubicTo(W * 0.3, H * 0.86, W * 0.5, H * 0.8, W * 0.7, H * 0.74);
    track.cubicTo(W * 0.8, H * 0.71, W * 0.9, H * 0.7, W + 10, H * 0.69);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 180, 140), H * 0.03, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(track);
    for (int i = 0; i < 6; ++i) {
        const double t = 0.2 + i * 0.09;
        const QPointF at = track.pointAtPercent(t);
        packAnimal(p, at - QPointF(0, H * 0.005), W * 0.05 * (1.1 - t * 0.6), true);
    }
    figure(p, track.pointAtPercent(0.14), H * 0.07, QColor(140, 50, 40));
    // A cross at a bend of the road, as travellers raised them.
    p.setPen(QPen(QColor(80, 60, 40), W * 0.006));
    p.drawLine(QPointF(W * 0.86, H * 0.9), QPointF(W * 0.86, H * 0.78));
    p.drawLine(QPointF(W * 0.835, H * 0.81), QPointF(W * 0.885, H * 0.81));
}

// A street of tall tiled townhouses running down to the water.
void saoLuisTownhouses(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), street = H * 0.82;
    sky(p, s, street, QColor(130, 160, 196), QColor(236, 232, 222));
    clouds(p, rng, QRectF(0, H * 0.03, W, H * 0.15), 3, QColor(252, 250, 244, 210));
    const QColor walls[] = {{120, 150, 180}, {230, 210, 160}, {200, 130, 110}, {160, 180, 150}};
    townhouse(p, QRectF(W * 0.02, H * 0.28, W * 0.3, street - H * 0.28), 3, walls[0], true);
    townhouse(p, QRectF(W * 0.34, H * 0.36, W * 0.24, street - H * 0.36), 2, walls[1], false);
    townhouse(p, QRectF(W * 0.6, H * 0.3, W * 0.22, street - H * 0.3), 3, walls[2], true);
    townhouse(p, QRectF(W * 0.84, H * 0.42, W * 0.18, street - H * 0.42), 2, walls[3], true);
    p.fillRect(QRectF(0, street, W, H - street),
               vertical(street, H, {{0, QColor(170, 160, 140)}, {1, QColor(130, 120, 100)}}));
    // Paving stones and passers-by.
    p.setPen(QPen(QColor(110, 100, 84), 0.8));
    for (double y = street + H * 0.02; y < H; y += H * 0.03)
        p.drawLine(QPointF(0, y), QPointF(W, y));
    figure(p, {W * 0.3, H * 0.93}, H * 0.12, QColor(240, 236, 226));
    figure(p, {W * 0.36, H * 0.94}, H * 0.11, QColor(140, 60, 50));
    figure(p, {W * 0.7, H * 0.9}, H * 0.1, QColor(60, 70, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 160, 110));
    p.drawEllipse(QPointF(W * 0.36, H * 0.82), W * 0.02, H * 0.012); // a basket on her head
}

// A curve of sand under leaning coconut palms, fishermen's huts and a raft drawn up.
void bahiaPalmShore(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.5;
    sky(p, s, hz, QColor(110, 150, 196), QColor(236, 236, 226));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(252, 250, 246, 220));
    water(p, rng, QRectF(0, hz, W, H * 0.22), QColor(120, 160, 170), QColor(70, 130, 140),
          QColor(255, 255, 255, 180));
    QPainterPath sand(QPointF(-10, H));
    sand.lineTo(-10, hz + H * 0.16);
    sand.cubicTo(W * 0.3, hz + H * 0.24, W * 0.7, hz + H * 0.18, W + 10, hz + H * 0.26);
    sand.lineTo(W + 10, H);
    sand.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(
        vertical(hz + H * 0.16, H, {{0, QColor(236, 222, 180)}, {1, QColor(210, 190, 140)}}));
    p.drawPath(sand);
    // Thatched huts.
    for (int i = 0; i < 3; ++i) {
        const double x = W * (0.5 + i * 0.12), y = hz + H * (0.3 + i * 0.02);
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(180, 150, 110));
        p.drawRect(QRectF(x, y - H * 0.06, W * 0.08, H * 0.06));
        p.setBrush(QColor(150, 120, 70));
        p.drawPolygon(QPolygonF({{x - W * 0.015, y - H * 0.06},
                                 {x + W * 0.04, y - H * 0.12},
                                 {x + W * 0.095, y - H * 0.06}}));
        p.setBrush(QColor(70, 50, 30));
        p.drawRect(QRectF(x + W * 0.03, y - H * 0.04, W * 0.02, H * 0.04));
    }
    raft(p, {W * 0.2, hz + H * 0.3}, W * 0.14);
    figure(p, {W * 0.38, hz + H * 0.36}, H * 0.09, QColor(230, 226, 214));
    // Palms leaning toward the sea, the nearest ones tall.
    for (int i = 0; i < 7; ++i) {
        const double x = W * (0.04 + i * 0.14) + W * rng.uniform(-0.03, 0.03);
        const double base = hz + H * rng.uniform(0.22, 0.34);
        const double h = H * rng.uniform(0.3, 0.45);
        palm(p, rng, {x, base}, {x - W * rng.uniform(0.04, 0.1), base - h}, H * 0.1,
             QColor(120, 96, 66), QColor(60, 100, 50));
    }
}

// The roofless front of a mission church: stone arches and pilasters, grass in the nave,
// a fig tree rooted in the wall.
void missionRuin(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.78;
    sky(p, s, ground, QColor(140, 160, 190), QColor(240, 230, 210));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.2), 4, QColor(250, 248, 240, 210));
    p.fillRect(QRectF(0, ground, W, H - ground),
               vertical(ground, H, {{0, QColor(140, 150, 90)}, {1, QColor(100, 110, 60)}}));
    // The wall in reddish stone, cut by three arches, its top broken.
    QPainterPath wall(QPointF(W * 0.12, ground));
    wall.lineTo(W * 0.12, H * 0.34);
    wall.lineTo(W * 0.24, H * 0.3);
    wall.lineTo(W * 0.3, H * 0.24);
    wall.lineTo(W * 0.42, H * 0.26);
    wall.lineTo(W * 0.5, H * 0.18);
    wall.lineTo(W * 0.58, H * 0.24);
    wall.lineTo(W * 0.72, H * 0.28);
    wall.lineTo(W * 0.8, H * 0.36);
    wall.lineTo(W * 0.88, H * 0.42);
    wall.lineTo(W * 0.88, ground);
    wall.closeSubpath();
    QPainterPath arches;
    for (int i = 0; i < 3; ++i) {
        const double cx = W * (0.26 + i * 0.24), w = W * (i == 1 ? 0.14 : 0.1);
        const double top = H * (i == 1 ? 0.4 : 0.48);
        QPainterPath a(QPointF(cx - w / 2, ground));
        a.lineTo(cx - w / 2, top + w / 2);
        a.arcTo(QRectF(cx - w / 2, top, w, w), 180, -180);
        a.lineTo(cx + w / 2, ground);
        a.closeSubpath();
        arches.addPath(a);
    }
    p.setPen(QPen(QColor(90, 50, 36), 1.2));
    p.setBrush(QColor(170, 100, 70));
    p.drawPath(wall.subtracted(arches));
    // Courses of stone.
    p.save();
    p.setClipPath(wall.subtracted(arches));
    p.setPen(QPen(QColor(120, 70, 50), 0.8));
    for (double y = H * 0.2; y < ground; y += H * 0.025) {
        p.drawLine(QPointF(0, y), QPointF(W, y));
        for (double x = rng.uniform(0, W * 0.04); x < W; x += W * 0.05)
            p.drawLine(QPointF(x, y), QPointF(x, y + H * 0.025));
    }
    p.restore();
    // Through the arches, the sky and a far line of trees.
    forest(p, rng, -20, W + 20, ground - H * 0.04, ground + H * 0.01, QColor(60, 80, 50),
           QColor(110, 130, 80), H * 0.02);
    forestGiant(p, {W * 0.9, ground + H * 0.02}, H * 0.55, rng, QColor(70, 100, 60));
    p.setPen(QPen(QColor(80, 100, 50), std::max(1.0, W * 0.003)));
    for (int i = 0; i < 80; ++i) {
        const double x = W * rng.uniform(0, 1), y = ground + H * rng.uniform(0, 0.2);
        p.drawLine(QPointF(x, y), QPointF(x + rng.uniform(-3, 3), y - H * rng.uniform(0.01, 0.03)));
    }
    figure(p, {W * 0.5, H * 0.92}, H * 0.12, QColor(70, 60, 50));
}

// A shallow lagoon in the dry backlands: carnaúba palms, storks and egrets at the water.
void sertaoLagoon(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.58;
    sky(p, s, hz, QColor(150, 170, 196), QColor(244, 236, 216));
    sun(p, {W * 0.2, H * 0.2}, H * 0.03, QColor(255, 250, 230), QColor(250, 230, 180));
    range(p, rng, -20, W + 20, hz - H * 0.05, H * 0.03, hz + 2, QColor(150, 150, 120),
          QColor(130, 130, 100));
    p.fillRect(QRectF(0, hz, W, H - hz), QColor(176, 160, 110));
    water(p, rng, QRectF(0, hz + H * 0.08, W, H * 0.2), QColor(150, 170, 170),
          QColor(110, 130, 130), QColor(255, 255, 255, 150));
    // Bare thorn scrub on the far bank.
    p.setPen(QPen(QColor(110, 90, 70), std::max(1.0, W * 0.0015)));
    for (int i = 0; i < 40; ++i) {
        const QPointF b(W * rng.uniform(0, 1), hz + H * rng.uniform(0.02, 0.07));
        for (int k = 0; k < 4; ++k)
            p.drawLine(b, b + QPointF(rng.uniform(-1, 1) * H * 0.03, -H * rng.uniform(0.02, 0.05)));
    }
    for (int i = 0; i < 6; ++i) {
        const double x = W * (0.55 + i * 0.08);
        palm(p, rng, {x, hz + H * 0.07}, {x + W * 0.005, hz - H * rng.uniform(0.12, 0.2)},
             H * 0.045, QColor(120, 100, 70), QColor(90, 110, 60));
    }
    // Birds wading and a flock overhead.
    for (int i = 0; i < 7; ++i)
        wader(p, {W * rng.uniform(0.05, 0.9), hz + H * rng.uniform(0.14, 0.26)},
              H * rng.uniform(0.06, 0.1),
              i % 3 == 0 ? QColor(240, 240, 236) : QColor(236, 232, 226));
    wader(p, {W * 0.2, H * 0.9}, H * 0.22, QColor(246, 246, 242));
    for (int i = 0; i < 12; ++i)
        flyingBird(p, {W * rng.uniform(0.4, 0.95), H * rng.uniform(0.08, 0.35)}, W * 0.012);
    p.fillRect(QRectF(0, H * 0.88, W, H * 0.12), QColor(150, 130, 90));
}

} // namespace TravelPlates
