#include "title/art/historic.h"

#include "title/art/engraving.h"
#include "title/art/landscapes.h"
#include "title/art/scene_parts.h"
#include "title/art/travel_plates.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

using namespace ArtKit;
using namespace Scenes;

namespace Historic {

namespace {

// A ship of the discoveries: a round hull, three masts, square sails with the red cross.
void caravel(QPainter& p, QPointF at, double L, bool crosses = true)
{
    QPainterPath hull(at);
    hull.lineTo(at + QPointF(L, -L * 0.05));
    hull.quadTo(at + QPointF(L * 0.9, L * 0.18), at + QPointF(L * 0.5, L * 0.2));
    hull.quadTo(at + QPointF(L * 0.1, L * 0.2), at + QPointF(-L * 0.05, -L * 0.08));
    hull.closeSubpath();
    p.setPen(QPen(QColor(40, 26, 16), L * 0.01));
    p.setBrush(QColor(90, 60, 36));
    p.drawPath(hull);
    p.drawRect(QRectF(at.x() - L * 0.06, at.y() - L * 0.14, L * 0.2, L * 0.1));
    const double masts[] = {0.25, 0.5, 0.75};
    const double heights[] = {0.55, 0.75, 0.6};
    for (int i = 0; i < 3; ++i) {
        const double x = at.x() + L * masts[i];
        const double top = at.y() - L * heights[i];
        p.setPen(QPen(QColor(50, 34, 20), L * 0.012));
        p.drawLine(QPointF(x, at.y()), QPointF(x, top));
        for (int k = 0; k < 2; ++k) {
            const double y0 = top + L * 0.06 + k * L * heights[i] * 0.42;
            const double w = L * (0.16 - k * 0.02) * (i == 1 ? 1.2 : 1.0);
            QPainterPath sail(QPointF(x - w, y0));
            sail.lineTo(x + w, y0);
            sail.quadTo(QPointF(x + w * 1.15, y0 + L * 0.14), QPointF(x + w, y0 + L * 0.22));
            sail.lineTo(x - w, y0 + L * 0.22);
            sail.quadTo(QPointF(x - w * 0.85, y0 + L * 0.14), QPointF(x - w, y0));
            p.setPen(QPen(QColor(120, 100, 80), L * 0.005));
            p.setBrush(QColor(236, 226, 204));
            p.drawPath(sail);
            if (crosses && k == 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(170, 30, 30));
                p.drawRect(QRectF(x - w * 0.12, y0 + L * 0.03, w * 0.24, L * 0.16));
                p.drawRect(QRectF(x - w * 0.5, y0 + L * 0.09, w, L * 0.045));
            }
        }
        p.setPen(QPen(QColor(80, 60, 40), L * 0.004));
        p.drawLine(QPointF(x, top), at + QPointF(i == 0 ? -L * 0.05 : L * 0.95, -L * 0.04));
    }
}

void arrival(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.55;
    sky(p, s, hz, QColor(120, 150, 190), QColor(230, 226, 214));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.3), 6, QColor(250, 250, 246, 230));
    range(p, rng, -10, W * 0.55, hz - H * 0.1, H * 0.05, hz + 2, QColor(80, 110, 80),
          QColor(60, 90, 60));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(110, 140, 160), QColor(50, 70, 90),
          QColor(255, 255, 255, 170));
    caravel(p, {W * 0.55, H * 0.72}, W * 0.3);
    caravel(p, {W * 0.2, H * 0.62}, W * 0.16);
    caravel(p, {W * 0.78, H * 0.58}, W * 0.1);
    caravel(p, {W * 0.4, H * 0.58}, W * 0.08);
}

// The mass said on the islet in the bay, on the Sunday after the landfall: an altar under an
// awning of sail cloth, the friar before it, the crews kneeling, the fleet at anchor and people
// of the land watching from the beach across the water.
void firstMass(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.42;
    sky(p, s, hz, QColor(130, 160, 200), QColor(236, 230, 214));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.22), 5, QColor(250, 250, 246, 220));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(120, 150, 170), QColor(70, 100, 120),
          QColor(255, 255, 255, 150));
    // The mainland across the water: a forest edge behind a pale beach.
    forest(p, rng, -20, W * 0.42, hz - H * 0.12, hz + H * 0.02, QColor(40, 70, 40),
           QColor(110, 140, 90), H * 0.035);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 212, 178));
    QPainterPath beach(QPointF(-10, hz + H * 0.05));
    beach.quadTo(W * 0.2, hz - H * 0.005, W * 0.44, hz + H * 0.005);
    beach.lineTo(-10, hz + H * 0.005);
    beach.closeSubpath();
    p.drawPath(beach);
    for (int i = 0; i < 9; ++i)
        figure(p, {W * rng.uniform(0.04, 0.36), hz + H * rng.uniform(0.02, 0.035)},
               H * rng.uniform(0.05, 0.065), QColor(90, 56, 36));
    caravel(p, {W * 0.62, hz + H * 0.05}, W * 0.14);
    caravel(p, {W * 0.84, hz + H * 0.03}, W * 0.09);
    caravel(p, {W * 0.5, hz + H * 0.02}, W * 0.06);
    // The islet, low and sandy, with a few bushes at its ends.
    const double top = H * 0.7;
    QPainterPath islet(QPointF(W * 0.06, H * 0.86));
    islet.cubicTo(W * 0.16, top - H * 0.01, W * 0.38, top - H * 0.03, W * 0.55, top - H * 0.025);
    islet.cubicTo(W * 0.74, top - H * 0.02, W * 0.88, top + H * 0.02, W * 0.96, H * 0.86);
    islet.lineTo(W * 1.02, H * 1.02);
    islet.lineTo(W * -0.02, H * 1.02);
    islet.closeSubpath();
    p.setBrush(vertical(top, H, {{0, QColor(232, 220, 186)}, {1, QColor(200, 184, 146)}}));
    p.drawPath(islet);
    forest(p, rng, W * 0.02, W * 0.17, top + H * 0.02, H * 0.88, QColor(50, 80, 46),
           QColor(120, 150, 96), H * 0.03);
    forest(p, rng, W * 0.86, W * 1.0, top + H * 0.03, H * 0.9, QColor(50, 80, 46),
           QColor(120, 150, 96), H * 0.03);
    // The altar: a table dressed in white under an awning, a small cross and two candles on it.
    const QPointF altar(W * 0.5, H * 0.8);
    const double aw = W * 0.13, ah = H * 0.07;
    p.setBrush(QColor(236, 228, 206));
    QPainterPath awning(QPointF(altar.x() - aw, altar.y() - ah * 2.6));
    awning.lineTo(altar.x() + aw, altar.y() - ah * 2.6);
    awning.lineTo(altar.x() + aw * 1.1, altar.y() - ah * 2.1);
    awning.lineTo(altar.x() - aw * 1.1, altar.y() - ah * 2.1);
    awning.closeSubpath();
    p.drawPath(awning);
    p.setBrush(QColor(90, 60, 36));
    for (const double side : {-1.0, 1.0})
        p.drawRect(
            QRectF(altar.x() + side * aw - W * 0.004, altar.y() - ah * 2.1, W * 0.008, ah * 2.1));
    p.setBrush(QColor(120, 84, 50));
    p.drawRect(QRectF(altar.x() - aw * 0.75, altar.y() - ah, aw * 1.5, ah));
    p.setBrush(QColor(250, 248, 240));
    p.drawRect(QRectF(altar.x() - aw * 0.8, altar.y() - ah * 1.08, aw * 1.6, ah * 0.75));
    p.setBrush(QColor(70, 46, 28));
    p.drawRect(QRectF(altar.x() - W * 0.0025, altar.y() - ah * 1.75, W * 0.005, ah * 0.7));
    p.drawRect(QRectF(altar.x() - W * 0.012, altar.y() - ah * 1.6, W * 0.024, H * 0.005));
    for (const double side : {-1.0, 1.0}) {
        p.setBrush(QColor(240, 230, 200));
        p.drawRect(QRectF(altar.x() + side * aw * 0.45 - W * 0.002, altar.y() - ah * 1.4, W * 0.004,
                          ah * 0.32));
        p.setBrush(QColor(250, 210, 110));
        p.drawEllipse(QPointF(altar.x() + side * aw * 0.45, altar.y() - ah * 1.45), W * 0.002,
                      H * 0.005);
    }
    // The friar at the altar's side, in a dark habit.
    figure(p, altar + QPointF(-aw * 0.45, H * 0.045), H * 0.1, QColor(60, 44, 34));
    // The crews kneeling in rows on the sand, and the captain's banner beside them.
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 9 - row; ++i) {
            const double x = W * (0.24 + row * 0.02) + i * W * (0.066 + row * 0.004);
            if (std::abs(x - altar.x()) < W * 0.05)
                continue;
            const QPointF at(x + rng.uniform(-0.008, 0.008) * W, H * (0.88 + row * 0.045));
            const double h = H * (0.06 + row * 0.008);
            p.setBrush(mix(QColor(60, 40, 30), QColor(140, 100, 70), rng.uniform()));
            p.drawEllipse(at - QPointF(0, h), h * 0.16, h * 0.16);
            p.drawRoundedRect(QRectF(at.x() - h * 0.2, at.y() - h * 0.85, h * 0.4, h * 0.62),
                              h * 0.12, h * 0.12);
        }
    }
    p.setBrush(QColor(80, 56, 36));
    p.drawRect(QRectF(W * 0.7, H * 0.62, W * 0.005, H * 0.24));
    p.setBrush(QColor(236, 228, 206));
    p.drawRect(QRectF(W * 0.705, H * 0.625, W * 0.06, H * 0.07));
    p.setBrush(QColor(170, 30, 30));
    p.drawRect(QRectF(W * 0.728, H * 0.632, W * 0.014, H * 0.056));
    p.drawRect(QRectF(W * 0.713, H * 0.652, W * 0.044, H * 0.016));
}

void sugarMill(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.62;
    sky(p, s, ground, QColor(140, 160, 190), QColor(236, 228, 210));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 4, QColor(250, 250, 246, 220));
    range(p, rng, -10, W + 10, ground - H * 0.08, H * 0.04, ground + 2, QColor(110, 130, 100),
          QColor(90, 110, 80));
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(150, 160, 90));
    // The mill house under its tiled roof, the chimney smoking, the water wheel at its side.
    const QRectF house(W * 0.3, ground - H * 0.18, W * 0.4, H * 0.18);
    p.setPen(QPen(QColor(60, 40, 30), 1));
    p.setBrush(QColor(230, 220, 200));
    p.drawRect(house);
    p.setBrush(QColor(150, 70, 40));
    p.drawPolygon(QPolygonF({house.topLeft() + QPointF(-W * 0.03, 0),
                             QPointF(house.center().x(), house.top() - H * 0.1),
                             house.topRight() + QPointF(W * 0.03, 0)}));
    p.setBrush(QColor(70, 50, 40));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(house.left() + house.width() * (0.08 + i * 0.24), house.top() + H * 0.06,
                          house.width() * 0.1, H * 0.12));
    p.setBrush(QColor(150, 90, 60));
    p.drawRect(QRectF(house.right() - W * 0.06, ground - H * 0.42, W * 0.035, H * 0.3));
    for (int i = 0; i < 7; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 210, 210, 150 - i * 15));
        p.drawEllipse(
            QPointF(house.right() - W * 0.04 + i * W * 0.03, ground - H * (0.45 + i * 0.03)),
            W * (0.02 + i * 0.008), H * (0.015 + i * 0.006));
    }
    const QPointF wheel(house.left() - W * 0.05, ground - H * 0.05);
    p.setPen(QPen(QColor(60, 40, 30), W * 0.006));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(wheel, H * 0.1, H * 0.1);
    for (int i = 0; i < 12; ++i) {
        const double a = i * pi / 6;
        p.drawLine(wheel, wheel + QPointF(std::cos(a), std::sin(a)) * H * 0.1);
    }
    // Sugar cane in the foreground.
    for (int i = 0; i < 400; ++i) {
        const QPointF at(rng.uniform(0, W), rng.uniform(H * 0.8, H * 1.02));
        p.setPen(QPen(QColor(70, 110, 40), 2));
        p.drawLine(at, at + QPointF(rng.uniform(-6, 6), -H * rng.uniform(0.08, 0.16)));
    }
}

void upperCity(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.7;
    sky(p, s, hz, QColor(130, 160, 200), QColor(236, 230, 214));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 5, QColor(250, 250, 246, 220));
    // The escarpment with the upper town on top and the harbour below.
    QPainterPath cliff(QPointF(0, hz));
    cliff.lineTo(0, H * 0.35);
    cliff.lineTo(W, H * 0.4);
    cliff.lineTo(W, hz);
    cliff.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(H * 0.35, hz, {{0, QColor(90, 120, 70)}, {1, QColor(60, 80, 50)}}));
    p.drawPath(cliff);
    houses(p, rng, -10, W + 10, H * 0.38, H * 0.08);
    church(p, QRectF(W * 0.2, H * 0.16, W * 0.16, H * 0.2), QColor(240, 236, 226),
           QColor(140, 120, 90), QColor(80, 60, 40));
    church(p, QRectF(W * 0.62, H * 0.2, W * 0.13, H * 0.17), QColor(240, 236, 226),
           QColor(140, 120, 90), QColor(80, 60, 40));
    houses(p, rng, -10, W + 10, hz, H * 0.06);
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(110, 140, 160), QColor(60, 80, 100),
          QColor(255, 255, 255, 170));
    caravel(p, {W * 0.2, H * 0.86}, W * 0.18, false);
    caravel(p, {W * 0.65, H * 0.8}, W * 0.12, false);
}

// A steep paved street of Vila Rica, two-storey houses with balconies on either side, a
// church closing the view at the top.
void vilaRicaStreet(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height();
    sky(p, s, H * 0.4, QColor(130, 156, 190), QColor(236, 230, 214));
    clouds(p, rng, QRectF(0, H * 0.03, W, H * 0.12), 3, QColor(250, 248, 240, 210));
    range(p, rng, -20, W + 20, H * 0.3, H * 0.05, H, QColor(110, 124, 110), QColor(90, 104, 90));
    church(p, QRectF(W * 0.32, H * 0.2, W * 0.36, H * 0.22), QColor(244, 240, 230),
           QColor(140, 120, 90), QColor(80, 60, 40));
    // The street climbing toward the church, narrowing with distance.
    QPainterPath street(QPointF(W * 0.05, H));
    street.lineTo(W * 0.44, H * 0.42);
    street.lineTo(W * 0.56, H * 0.42);
    street.lineTo(W * 0.95, H);
    street.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(H * 0.42, H, {{0, QColor(170, 160, 140)}, {1, QColor(120, 110, 90)}}));
    p.drawPath(street);
    p.setPen(QPen(QColor(100, 90, 74), 0.8));
    for (double t = 0.02; t < 1; t += 0.05) {
        const double y = H * 0.42 + (H * 0.58) * t * t;
        const double half = W * (0.06 + 0.39 * t * t);
        p.drawLine(QPointF(W * 0.5 - half, y), QPointF(W * 0.5 + half, y));
    }
    // House fronts on both sides, stepping down the hill toward the viewer.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 5; ++i) {
            const double t0 = 0.18 + i * 0.17, t1 = t0 + 0.17;
            const double y0 = H * 0.42 + H * 0.58 * t0 * t0, y1 = H * 0.42 + H * 0.58 * t1 * t1;
            const double x0 = W * 0.5 + side * W * (0.06 + 0.39 * t0 * t0);
            const double x1 = W * 0.5 + side * W * (0.06 + 0.39 * t1 * t1);
            const double h0 = H * (0.08 + 0.5 * t0 * t0), h1 = H * (0.08 + 0.5 * t1 * t1);
            const QColor wall = mix(QColor(244, 238, 224), QColor(220, 200, 170), rng.uniform());
            p.setPen(QPen(QColor(60, 50, 40), 1));
            p.setBrush(wall);
            p.drawPolygon(QPolygonF({{x0, y0}, {x1, y1}, {x1, y1 - h1}, {x0, y0 - h0}}));
            // The walls run on past the front to the edge of the view.
            const double edge = side < 0 ? -10 : W + 10;
            p.drawPolygon(
                QPolygonF({{x0, y0 - h0}, {x1, y1 - h1}, {edge, y1 - h1}, {edge, y0 - h0}}));
            p.setBrush(QColor(150, 76, 46));
            p.drawPolygon(QPolygonF({{x0, y0 - h0},
                                     {x1, y1 - h1},
                                     {x1 - side * W * 0.04, y1 - h1 * 1.12},
                                     {x0 - side * W * 0.01, y0 - h0 * 1.12}}));
            // Two windows and a door per front, framed in stone.
            p.setBrush(QColor(70, 60, 50));
            for (const double f : {0.25, 0.65}) {
                const double x = x0 + (x1 - x0) * f, y = y0 + (y1 - y0) * f;
                const double h = h0 + (h1 - h0) * f, w = std::abs(x1 - x0) * 0.14;
                p.drawRect(QRectF(x - w / 2, y - h * 0.85, w, h * 0.25));
                p.drawRect(QRectF(x - w / 2, y - h * 0.45, w, h * 0.45));
            }
        }
    }
    figure(p, {W * 0.46, H * 0.78}, H * 0.1, QColor(60, 50, 40));
    figure(p, {W * 0.56, H * 0.64}, H * 0.06, QColor(150, 60, 50));
}

// The royal squadron entering Guanabara Bay in 1808: the mountains round the bay, the Sugar
// Loaf at its mouth, the colonial city low on the shore, the ships' boats in the foreground.
void royalFleet(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.56;
    sky(p, s, hz, QColor(126, 150, 186), QColor(238, 232, 216));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.22), 5, QColor(252, 250, 244, 220));
    range(p, rng, W * 0.3, W + 20, hz - H * 0.18, H * 0.1, hz + 1, QColor(110, 126, 120),
          QColor(90, 106, 96), 10);
    // The Sugar Loaf and Urca on the left, seen from inside the bay.
    QPainterPath loaf(QPointF(W * 0.02, hz + 1));
    loaf.cubicTo(W * 0.04, hz - H * 0.2, W * 0.08, hz - H * 0.34, W * 0.13, hz - H * 0.35);
    loaf.cubicTo(W * 0.17, hz - H * 0.35, W * 0.2, hz - H * 0.2, W * 0.24, hz + 1);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(hz - H * 0.35, hz, {{0, QColor(140, 136, 126)}, {1, QColor(90, 90, 80)}}));
    p.drawPath(loaf);
    QPainterPath urca(QPointF(W * 0.2, hz + 1));
    urca.cubicTo(W * 0.23, hz - H * 0.08, W * 0.27, hz - H * 0.1, W * 0.31, hz - H * 0.08);
    urca.cubicTo(W * 0.33, hz - H * 0.05, W * 0.34, hz - H * 0.02, W * 0.36, hz + 1);
    p.setBrush(QColor(80, 100, 70));
    p.drawPath(urca);
    // The city along the shore, a church and a convent on the hills above it.
    houses(p, rng, W * 0.42, W * 0.98, hz, H * 0.035);
    church(p, QRectF(W * 0.55, hz - H * 0.14, W * 0.07, H * 0.09), QColor(244, 240, 228),
           QColor(140, 120, 90), QColor(80, 60, 40));
    church(p, QRectF(W * 0.8, hz - H * 0.12, W * 0.06, H * 0.08), QColor(240, 236, 224),
           QColor(140, 120, 90), QColor(80, 60, 40));
    water(p, rng, QRectF(0, hz, W, H - hz), QColor(120, 146, 160), QColor(50, 70, 86),
          QColor(255, 255, 255, 170));
    // The squadron at anchor and under sail, the flagship nearest.
    caravel(p, {W * 0.08, H * 0.84}, W * 0.34, false);
    caravel(p, {W * 0.5, H * 0.7}, W * 0.16, false);
    caravel(p, {W * 0.7, H * 0.66}, W * 0.1, false);
    caravel(p, {W * 0.36, H * 0.64}, W * 0.08, false);
    // Boats rowing out to meet it.
    p.setPen(QPen(QColor(40, 26, 16), 1));
    for (int i = 0; i < 4; ++i) {
        const QPointF b(W * (0.58 + i * 0.09), H * (0.86 + (i % 2) * 0.04));
        p.setBrush(QColor(90, 60, 36));
        p.drawRect(QRectF(b.x(), b.y(), W * 0.06, H * 0.012));
        for (int k = 0; k < 3; ++k)
            p.drawLine(b + QPointF(W * (0.012 + k * 0.017), 0),
                       b + QPointF(W * (0.002 + k * 0.017), H * 0.03));
    }
}

// A locomotive of the 1860s, with its funnel stack and cowcatcher, crossing a stone viaduct
// on the climb of the Serra do Mar, forest on the slopes and the valley far below.
void serraRailway(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), deck = H * 0.5;
    sky(p, s, H * 0.45, QColor(130, 160, 196), QColor(234, 228, 212));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.18), 4, QColor(250, 250, 246, 220));
    range(p, rng, -20, W + 20, H * 0.3, H * 0.08, H * 0.6, QColor(120, 140, 130),
          QColor(100, 120, 110), 9);
    range(p, rng, -20, W * 0.6, H * 0.42, H * 0.06, H, QColor(70, 100, 70), QColor(50, 80, 50));
    forest(p, rng, -20, W * 0.45, H * 0.44, H * 0.7, QColor(30, 60, 30), QColor(90, 130, 80),
           H * 0.035);
    // The ravine under the viaduct, with a stream at its foot.
    p.fillRect(QRectF(0, H * 0.7, W, H * 0.3),
               vertical(H * 0.7, H, {{0, QColor(90, 110, 80)}, {1, QColor(60, 70, 50)}}));
    p.setPen(QPen(QColor(200, 214, 220), H * 0.012));
    p.drawLine(QPointF(W * 0.2, H * 0.98), QPointF(W * 0.62, H * 0.86));
    // The viaduct: a stone deck on tall arches.
    const double x0 = W * 0.12, x1 = W * 0.98;
    p.setPen(QPen(QColor(70, 60, 50), 1));
    p.setBrush(QColor(196, 184, 160));
    p.drawRect(QRectF(x0, deck, x1 - x0, H * 0.05));
    const int arches = 5;
    const double span = (x1 - x0) / arches;
    for (int i = 0; i < arches; ++i) {
        const double left = x0 + i * span;
        QPainterPath pier(QPointF(left, deck + H * 0.05));
        pier.lineTo(left + span, deck + H * 0.05);
        pier.lineTo(left + span, H * 0.92);
        pier.lineTo(left + span * 0.86, H * 0.92);
        pier.lineTo(left + span * 0.86, deck + H * 0.2);
        pier.quadTo(left + span * 0.5, deck + H * 0.06, left + span * 0.14, deck + H * 0.2);
        pier.lineTo(left + span * 0.14, H * 0.92);
        pier.lineTo(left, H * 0.92);
        pier.closeSubpath();
        p.setBrush(QColor(180, 168, 146));
        p.drawPath(pier);
        p.setPen(QPen(QColor(120, 106, 90), 0.8));
        for (double y = deck + H * 0.1; y < H * 0.9; y += H * 0.03) {
            p.drawLine(QPointF(left, y), QPointF(left + span * 0.14, y));
            p.drawLine(QPointF(left + span * 0.86, y), QPointF(left + span, y));
        }
        p.setPen(QPen(QColor(70, 60, 50), 1));
    }
    // Parapet posts and the rails on the deck.
    p.setPen(QPen(QColor(60, 50, 40), std::max(1.0, W * 0.002)));
    p.drawLine(QPointF(x0, deck - H * 0.005), QPointF(x1, deck - H * 0.005));
    for (double x = x0; x <= x1; x += W * 0.02)
        p.drawLine(QPointF(x, deck - H * 0.02), QPointF(x, deck));
    // The engine: pilot, boiler, a tall funnel stack, headlamp box, cab and tender.
    const double u = W * 0.009, rail = deck - H * 0.005, e = W * 0.3;
    p.setPen(QPen(QColor(20, 18, 16), 1));
    p.setBrush(QColor(40, 38, 36));
    p.drawPolygon(QPolygonF({{e, rail}, {e + 5 * u, rail}, {e + 5 * u, rail - 3 * u}}));
    p.drawRoundedRect(QRectF(e + 5 * u, rail - 11 * u, 20 * u, 6 * u), 2 * u, 2 * u);
    p.drawRect(QRectF(e + 4 * u, rail - 5 * u, 30 * u, 1.4 * u));
    QPainterPath stack(QPointF(e + 8 * u, rail - 11 * u));
    stack.lineTo(e + 6 * u, rail - 19 * u);
    stack.lineTo(e + 13 * u, rail - 19 * u);
    stack.lineTo(e + 11 * u, rail - 11 * u);
    stack.closeSubpath();
    p.drawPath(stack);
    p.setBrush(QColor(210, 190, 130));
    p.drawRect(QRectF(e + 4.5 * u, rail - 14 * u, 3 * u, 3 * u));
    p.setBrush(QColor(40, 38, 36));
    p.drawEllipse(QPointF(e + 17 * u, rail - 12 * u), 1.5 * u, 1.8 * u);
    p.drawRect(QRectF(e + 24 * u, rail - 17 * u, 8 * u, 12 * u));
    p.setBrush(QColor(230, 224, 210));
    p.drawRect(QRectF(e + 25.5 * u, rail - 15 * u, 2.5 * u, 3 * u));
    p.setBrush(QColor(40, 38, 36));
    p.drawRect(QRectF(e + 23 * u, rail - 18 * u, 10 * u, 1.2 * u));
    p.drawRect(QRectF(e + 35 * u, rail - 10 * u, 12 * u, 6 * u));
    for (const double wx : {8.0, 11.0}) // the small leading wheels
        p.drawEllipse(QPointF(e + wx * u, rail - 1.5 * u), 1.5 * u, 1.5 * u);
    for (const double wx : {19.0, 27.0}) { // the two pairs of drivers
        p.setBrush(QColor(40, 38, 36));
        p.drawEllipse(QPointF(e + wx * u, rail - 3.2 * u), 3.2 * u, 3.2 * u);
        p.setBrush(QColor(190, 180, 160));
        p.drawEllipse(QPointF(e + wx * u, rail - 3.2 * u), 0.7 * u, 0.7 * u);
    }
    p.setBrush(QColor(40, 38, 36));
    for (const double wx : {38.0, 44.0})
        p.drawEllipse(QPointF(e + wx * u, rail - 1.6 * u), 1.6 * u, 1.6 * u);
    // Two open coaches behind the tender.
    for (int c = 0; c < 2; ++c) {
        const double cx = e + (49 + c * 17) * u;
        p.setBrush(QColor(120, 80, 50));
        p.drawRect(QRectF(cx, rail - 10 * u, 15 * u, 7 * u));
        p.drawRect(QRectF(cx - 0.5 * u, rail - 12 * u, 16 * u, 1.2 * u));
        p.setBrush(QColor(230, 220, 196));
        for (int w = 0; w < 4; ++w)
            p.drawRect(QRectF(cx + (1 + w * 3.6) * u, rail - 9 * u, 2.2 * u, 3 * u));
        p.setBrush(QColor(40, 38, 36));
        for (const double wx : {3.0, 12.0})
            p.drawEllipse(QPointF(cx + wx * u, rail - 1.6 * u), 1.6 * u, 1.6 * u);
    }
    // Smoke trailing back over the train.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 10; ++i) {
        const QPointF c(e + (10 + i * 5) * u, rail - (21 + i * 1.4 + rng.uniform(0, 2)) * u);
        QRadialGradient puff(c, (2.5 + i * 0.8) * u);
        puff.setColorAt(0, QColor(70, 66, 62, 200 - i * 14));
        puff.setColorAt(1, QColor(70, 66, 62, 0));
        p.setBrush(puff);
        p.drawEllipse(c, (2.5 + i * 0.8) * u, (2 + i * 0.6) * u);
    }
}

// A long two-storey palace facade with a central gate, on an open square.
void palace(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.72;
    sky(p, s, ground, QColor(130, 160, 200), QColor(236, 230, 214));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 4, QColor(250, 250, 246, 220));
    const QRectF front(W * 0.08, ground - H * 0.3, W * 0.84, H * 0.3);
    p.setPen(QPen(QColor(80, 70, 60), 1));
    p.setBrush(QColor(236, 228, 210));
    p.drawRect(front);
    p.setBrush(QColor(160, 80, 50));
    p.drawRect(QRectF(front.left() - 6, front.top() - H * 0.03, front.width() + 12, H * 0.03));
    p.setBrush(QColor(236, 228, 210));
    p.drawRect(QRectF(W * 0.42, front.top() - H * 0.1, W * 0.16, H * 0.1));
    p.setBrush(QColor(60, 50, 50));
    for (int floor = 0; floor < 2; ++floor)
        for (int i = 0; i < 14; ++i) {
            const double x = front.left() + front.width() * (0.03 + i * 0.07);
            p.drawRect(QRectF(x, front.top() + front.height() * (0.12 + floor * 0.48),
                              front.width() * 0.035, front.height() * 0.3));
        }
    p.drawRoundedRect(QRectF(W * 0.47, ground - H * 0.16, W * 0.06, H * 0.16), 8, 8);
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(190, 180, 160));
    // A carriage crossing the square.
    const QPointF c(W * 0.3, H * 0.88);
    p.setPen(QPen(QColor(40, 30, 20), 3));
    p.setBrush(QColor(50, 40, 30));
    p.drawRect(QRectF(c.x(), c.y() - H * 0.08, W * 0.08, H * 0.06));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(c.x() + W * 0.015, c.y()), H * 0.025, H * 0.025);
    p.drawEllipse(QPointF(c.x() + W * 0.065, c.y()), H * 0.025, H * 0.025);
    p.setBrush(QColor(70, 50, 40));
    p.drawRect(QRectF(c.x() + W * 0.1, c.y() - H * 0.06, W * 0.07, H * 0.035));
    p.drawRect(QRectF(c.x() + W * 0.16, c.y() - H * 0.08, W * 0.02, H * 0.03));
    for (const double lx : {0.11, 0.125, 0.15, 0.165})
        p.drawLine(QPointF(c.x() + W * lx, c.y() - H * 0.03), QPointF(c.x() + W * lx, c.y()));
}

void coffeeFarm(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.4;
    sky(p, s, hz, QColor(130, 160, 200), QColor(236, 230, 214));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 4, QColor(250, 250, 246, 220));
    // Hills striped with rows of coffee bushes, and the farm house on the slope.
    for (int i = 0; i < 3; ++i) {
        const double base = hz + H * i * 0.12;
        QPainterPath hill = ridge(-10, W + 10, base, H * 0.05, H, rng, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(mix(QColor(150, 160, 110), QColor(100, 120, 70), i / 2.0));
        p.drawPath(hill);
        p.save();
        p.setClipPath(hill);
        p.setPen(QPen(QColor(40, 70, 36), H * (0.006 + i * 0.004), Qt::DotLine, Qt::RoundCap));
        for (double y = base - H * 0.05; y < H; y += H * (0.014 + i * 0.008)) {
            QPainterPath row(QPointF(-10, y));
            row.quadTo(W / 2, y - H * 0.03, W + 10, y + H * 0.01);
            p.setBrush(Qt::NoBrush);
            p.drawPath(row);
        }
        p.restore();
    }
    const QRectF house(W * 0.62, hz + H * 0.02, W * 0.22, H * 0.08);
    p.setPen(QPen(QColor(70, 50, 40), 1));
    p.setBrush(QColor(240, 234, 220));
    p.drawRect(house);
    p.setBrush(QColor(150, 70, 40));
    p.drawPolygon(QPolygonF({house.topLeft() + QPointF(-8, 0),
                             QPointF(house.center().x(), house.top() - H * 0.05),
                             house.topRight() + QPointF(8, 0)}));
    p.setBrush(QColor(70, 60, 50));
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(house.left() + house.width() * (0.06 + i * 0.16), house.top() + H * 0.02,
                          house.width() * 0.07, H * 0.035));
    // The drying yard in front of it.
    p.setBrush(QColor(200, 190, 170));
    p.drawRect(QRectF(W * 0.55, hz + H * 0.1, W * 0.35, H * 0.05));
}

void operaHouse(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.74;
    sky(p, s, ground, QColor(130, 160, 200), QColor(236, 230, 214));
    clouds(p, rng, QRectF(0, H * 0.05, W, H * 0.2), 4, QColor(250, 250, 246, 220));
    forest(p, rng, -20, W + 20, ground - H * 0.08, ground, QColor(50, 80, 50), QColor(110, 140, 90),
           H * 0.03);
    // The theatre: a columned front, a long hall and the tiled dome on its drum.
    const QRectF body(W * 0.2, ground - H * 0.26, W * 0.6, H * 0.26);
    p.setPen(QPen(QColor(80, 60, 60), 1));
    p.setBrush(QColor(236, 190, 180));
    p.drawRect(body);
    p.setBrush(QColor(246, 240, 230));
    p.drawRect(QRectF(W * 0.36, ground - H * 0.32, W * 0.28, H * 0.32));
    p.drawPolygon(QPolygonF({{W * 0.35, ground - H * 0.32},
                             {W * 0.5, ground - H * 0.4},
                             {W * 0.65, ground - H * 0.32}}));
    p.setBrush(QColor(200, 196, 186));
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(W * (0.38 + i * 0.045), ground - H * 0.26, W * 0.016, H * 0.24));
    p.setBrush(QColor(236, 190, 180));
    p.drawRect(QRectF(W * 0.63, ground - H * 0.42, W * 0.14, H * 0.16));
    QPainterPath dome(QPointF(W * 0.62, ground - H * 0.42));
    dome.cubicTo(W * 0.62, ground - H * 0.62, W * 0.78, ground - H * 0.62, W * 0.78,
                 ground - H * 0.42);
    dome.closeSubpath();
    p.setBrush(QColor(110, 140, 70));
    p.drawPath(dome);
    p.save();
    p.setClipPath(dome);
    p.setPen(QPen(QColor(230, 200, 60), 2));
    for (double x = W * 0.62; x < W * 0.78; x += W * 0.014)
        p.drawLine(QPointF(x, ground - H * 0.62),
                   QPointF(W * 0.7 + (x - W * 0.7) * 1.3, ground - H * 0.42));
    p.restore();
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(200, 190, 170));
    // The square's wave-patterned pavement.
    p.setPen(QPen(QColor(60, 50, 50), H * 0.008));
    p.setBrush(Qt::NoBrush);
    for (int band = 0; band < 5; ++band) {
        QPainterPath wave(QPointF(0, ground + H * 0.03 + band * H * 0.05));
        for (double x = 0; x <= W; x += 4)
            wave.lineTo(x, ground + H * 0.03 + band * H * 0.05
                               + std::sin(x / W * 2 * pi * 5) * H * 0.012);
        p.drawPath(wave);
    }
}

void boulevard(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), hz = H * 0.45;
    sky(p, s, hz, QColor(170, 180, 200), QColor(230, 230, 226));
    // Facades in perspective on both sides of the wide avenue, with a row of young trees.
    const QPointF vanish(W * 0.5, hz);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 8; ++i) {
            const double t0 = i / 8.0, t1 = (i + 1) / 8.0;
            auto edge = [&](double t) { return vanish.x() + side * W * (0.08 + 0.5 * t * t); };
            const double x0 = edge(t0), x1 = edge(t1);
            const double top0 = hz - H * (0.05 + 0.4 * t0 * t0),
                         top1 = hz - H * (0.05 + 0.4 * t1 * t1);
            const double bottom0 = hz + H * (0.02 + 0.5 * t0 * t0),
                         bottom1 = hz + H * (0.02 + 0.5 * t1 * t1);
            p.setPen(QPen(QColor(90, 90, 90), 1));
            p.setBrush(mix(QColor(210, 200, 190), QColor(160, 150, 140), rng.uniform()));
            p.drawPolygon(QPolygonF(
                {{x0, top0 - rng.uniform(0, H * 0.02)}, {x1, top1}, {x1, bottom1}, {x0, bottom0}}));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(80, 80, 90));
            for (int f = 0; f < 3; ++f) {
                const double u = 0.2 + f * 0.25;
                const double y0 = top0 + (bottom0 - top0) * u, y1 = top1 + (bottom1 - top1) * u;
                const double xa = x0 + (x1 - x0) * 0.3, xb = x0 + (x1 - x0) * 0.6;
                const double ya = y0 + (y1 - y0) * 0.3, yb = y0 + (y1 - y0) * 0.6;
                p.drawPolygon(QPolygonF({{xa, ya},
                                         {xb, yb},
                                         {xb, yb + (bottom1 - top1) * 0.12},
                                         {xa, ya + (bottom0 - top0) * 0.12}}));
            }
        }
    }
    QPainterPath road(vanish + QPointF(-W * 0.08, H * 0.02));
    road.lineTo(vanish + QPointF(W * 0.08, H * 0.02));
    road.lineTo(W * 1.1, H);
    road.lineTo(-W * 0.1, H);
    road.closeSubpath();
    p.setBrush(QColor(180, 176, 166));
    p.drawPath(road);
    for (int i = 1; i < 10; ++i) {
        const double t = i / 10.0;
        for (int side = -1; side <= 1; side += 2) {
            const QPointF base(vanish.x() + side * W * (0.06 + 0.42 * t * t),
                               hz + H * (0.02 + 0.5 * t * t));
            const double h = H * (0.03 + 0.25 * t * t);
            p.setPen(QPen(QColor(60, 50, 40), 1 + 3 * t));
            p.drawLine(base, base - QPointF(0, h));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(70, 100, 60));
            p.drawEllipse(base - QPointF(0, h), h * 0.25, h * 0.3);
        }
    }
    // Trams and people on the avenue.
    for (int i = 0; i < 24; ++i) {
        const double t = rng.uniform(0.2, 1);
        const QPointF at(vanish.x() + rng.uniform(-0.4, 0.4) * W * t,
                         hz + H * (0.02 + 0.5 * t * t));
        const double h = H * 0.06 * t;
        p.setBrush(QColor(40, 36, 36));
        p.drawEllipse(at - QPointF(0, h), h * 0.1, h * 0.1);
        p.drawRect(QRectF(at.x() - h * 0.12, at.y() - h * 0.9, h * 0.24, h * 0.9));
    }
}

// The Congress site in 1959: the concrete frames of the twin towers in their scaffolding,
// the bowl's ribs on their platform, cranes, lorries and workers on the red earth.
void construction(QPainter& p, QSizeF s, Rng& rng)
{
    const double W = s.width(), H = s.height(), ground = H * 0.66;
    sky(p, s, ground, QColor(80, 120, 190), QColor(220, 226, 236));
    clouds(p, rng, QRectF(0, H * 0.04, W, H * 0.2), 5, QColor(255, 255, 255, 220));
    p.fillRect(QRectF(0, ground, W, H - ground),
               vertical(ground, H, {{0, QColor(190, 110, 70)}, {1, QColor(150, 80, 50)}}));
    // The two towers: bare floor slabs on columns, the top storeys still open frames.
    const double cx = W * 0.5, top = H * 0.16;
    p.setPen(QPen(QColor(120, 116, 110), std::max(1.0, W * 0.003)));
    p.setBrush(Qt::NoBrush);
    for (const double x : {cx - W * 0.06, cx + W * 0.01}) {
        const double w = W * 0.05;
        for (double y = top; y <= ground - H * 0.04; y += H * 0.022)
            p.drawLine(QPointF(x, y), QPointF(x + w, y));
        for (int c = 0; c <= 3; ++c)
            p.drawLine(QPointF(x + w * c / 3, top), QPointF(x + w * c / 3, ground - H * 0.04));
    }
    // Scaffolding poles over the lower floors.
    p.setPen(QPen(QColor(90, 70, 50), std::max(1.0, W * 0.0015)));
    for (double x = cx - W * 0.075; x < cx + W * 0.075; x += W * 0.01)
        p.drawLine(QPointF(x, H * 0.4), QPointF(x, ground - H * 0.04));
    for (double y = H * 0.4; y < ground; y += H * 0.03)
        p.drawLine(QPointF(cx - W * 0.075, y), QPointF(cx + W * 0.075, y));
    // The long platform and the ribs of the upturned bowl rising on it.
    p.setPen(QPen(QColor(90, 86, 80), 1));
    p.setBrush(QColor(200, 196, 186));
    p.drawRect(QRectF(W * 0.08, ground - H * 0.04, W * 0.84, H * 0.04));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(130, 126, 120), std::max(1.0, W * 0.003)));
    for (int i = 0; i <= 8; ++i) {
        const double x = W * (0.66 + i * 0.03);
        p.drawLine(QPointF(W * 0.78, ground - H * 0.04), QPointF(x, ground - H * 0.15));
    }
    p.drawLine(QPointF(W * 0.66, ground - H * 0.15), QPointF(W * 0.9, ground - H * 0.15));
    // Cranes, one on each side.
    for (const double x : {W * 0.24, W * 0.88}) {
        p.setPen(QPen(QColor(40, 36, 30), W * 0.005));
        p.drawLine(QPointF(x, ground), QPointF(x, H * 0.1));
        p.drawLine(QPointF(x - W * 0.14, H * 0.12), QPointF(x + W * 0.06, H * 0.12));
        p.setPen(QPen(QColor(40, 36, 30), W * 0.0015));
        p.drawLine(QPointF(x - W * 0.1, H * 0.12), QPointF(x - W * 0.1, H * 0.3));
        p.fillRect(QRectF(x - W * 0.11, H * 0.3, W * 0.02, H * 0.015), QColor(60, 56, 50));
    }
    // Lorries and workers in the dust.
    for (int i = 0; i < 3; ++i) {
        const QPointF at(W * (0.1 + i * 0.3), H * (0.82 + i * 0.04));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 80, 70));
        p.drawRect(QRectF(at.x(), at.y() - H * 0.05, W * 0.05, H * 0.05));
        p.setBrush(QColor(110, 100, 80));
        p.drawRect(QRectF(at.x() + W * 0.05, at.y() - H * 0.04, W * 0.08, H * 0.04));
        p.setBrush(QColor(30, 30, 30));
        for (const double wx : {0.02, 0.1})
            p.drawEllipse(QPointF(at.x() + W * wx, at.y()), W * 0.012, W * 0.012);
    }
    for (int i = 0; i < 24; ++i) {
        const QPointF at(W * rng.uniform(0.05, 0.95), H * rng.uniform(0.7, 0.96));
        const double h = H * rng.uniform(0.03, 0.05);
        p.setBrush(QColor(60, 50, 44));
        p.drawRect(QRectF(at.x() - h * 0.12, at.y() - h * 0.8, h * 0.24, h * 0.8));
        p.drawEllipse(at - QPointF(0, h * 0.9), h * 0.1, h * 0.1);
    }
}

// The panel's boxes: historic images and the travel book's plates.
const QSize historicBox(385, 257);
const QSize plateBox(385, 321);

// Lines finer than this many box pixels beat against the rows and columns the panel drops;
// wider ones reduce to an even tone. The full screen shows them as an engraver's lines.
constexpr double panelLinePeriod = 2.8;
// Panel pixels for the height of an engraved caption, so the panel can show it legibly.
constexpr double panelCaptionSize = 13;

// An early photograph: grey, soft at the corners, grainy.
QImage photograph(const Draw& draw, QSize design, Rng& rng)
{
    QImage image = paint(draw, design, storedSize(design), rng);
    vignette(image, 0.5);
    addGrain(image, 0.08, rng);
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// The engraved picture set in its plate, with ruled borders and the caption cut below. The
// line spacing and the caption are sized for the box the panel shows the plate in.
QImage plate(const Draw& draw, QSize design, QSize box, const QString& caption, bool tinted,
             Rng& rng)
{
    const QSize size = storedSize(design);
    const double k = double(size.width()) / design.width();
    const double d = reduction(size, box);
    const int margin = size.width() / 16;
    const int below = size.height() / 9;
    const QSize inner(size.width() - 2 * margin, size.height() - margin - below);
    const QSize innerDesign(int(std::lround(inner.width() / k)),
                            int(std::lround(inner.height() / k)));
    const QImage picture =
        engrave(paint(draw, innerDesign, inner, rng), tinted, rng, panelLinePeriod * d, k);
    QImage sheet(size, QImage::Format_RGB32);
    paintPaper(sheet, Engraving::paper, 0.08, rng, k);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(margin, margin, picture);
    p.setBrush(Qt::NoBrush);
    // Rules at least a box pixel wide, so neither vanishes between the sampled rows.
    p.setPen(QPen(Engraving::ink, std::max(1.2 * d, size.width() / 500.0)));
    p.drawRect(QRectF(margin, margin, inner.width(), inner.height()));
    p.setPen(QPen(Engraving::ink, 0.8 * d));
    const double gap = 2.2 * d;
    p.drawRect(
        QRectF(margin - gap, margin - gap, inner.width() + 2 * gap, inner.height() + 2 * gap));
    p.setPen(Engraving::ink);
    const QString serif = QStringLiteral("Liberation Serif");
    const int fits = fitPixelSize(serif, false, false, {caption}, {size.width() - 2.0 * margin},
                                  int(panelCaptionSize * d));
    p.setFont(font(serif, fits));
    p.drawText(QRectF(0, margin + inner.height() + gap, size.width(), below - gap), Qt::AlignCenter,
               caption);
    return sheet;
}

} // namespace

QImage engrave(const QImage& scene, bool tinted, Rng& rng, double spacing, double scale)
{
    const int W = scene.width(), H = scene.height();
    const QImage grey = scene.convertToFormat(QImage::Format_Grayscale8);
    QImage out(W, H, QImage::Format_RGB32);
    paintPaper(out, Engraving::paper, 0.07, rng, scale);
    const ValueNoise etch(W, H, spacing * 2, rng);
    // Soft line edges keep the lines' overtones low, which is what would alias in the panel.
    const double soft = spacing * 0.35;
    // The contour is found across a few pixels, so it stays as wide as a panel pixel.
    const int reach = std::max(1, int(std::lround(spacing / 8)));
    auto lum = [&](int x, int y) {
        return grey.constScanLine(std::clamp(y, 0, H - 1))[std::clamp(x, 0, W - 1)] / 255.0;
    };
    for (int y = 0; y < H; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(scene.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const double dark = (1.0 - lum(x, y)) * (0.85 + 0.3 * etch.at(x, y));
            // Three families of lines: level strokes for the light tones, then two diagonals
            // crossing over them in the shadows.
            const double wave = 0.35 * std::sin(x * 0.9 / spacing + y * 0.16 / spacing);
            double cover = hatchLines(y / spacing + wave, spacing, dark * 1.15, soft);
            cover = std::max(cover, hatchLines((x + y) / (spacing * 1.4), spacing * 1.4,
                                               (dark - 0.45) * 1.6, soft));
            cover = std::max(cover, hatchLines((x - y) / (spacing * 1.4), spacing * 1.4,
                                               (dark - 0.7) * 2.2, soft));
            // Outlines where the tone changes sharply, as the engraver's contour.
            const double gx = lum(x + reach, y) - lum(x - reach, y),
                         gy = lum(x, y + reach) - lum(x, y - reach);
            cover = std::max(cover, clamp01((std::hypot(gx, gy) - 0.12) * 4));
            QColor base(line[x]);
            if (tinted) {
                const QColor wash = mix(QColor(source[x]), Engraving::paper, 0.55);
                base = mix(base, wash, 0.8);
            }
            line[x] = mix(base, Engraving::ink, cover * 0.92).rgb();
        }
    }
    return out;
}

std::vector<Plate> historicImages()
{
    const struct {
        const char* file;
        QSize size;
        Draw draw;
        const char* caption; // engraved under the plate; none on a photograph
        bool grey;
    } items[] = {
        {"hist01.jpg", {1200, 900}, arrival, "Chegada da armada a Porto Seguro", false},
        {"hist02.jpg", {1200, 900}, firstMass, "A primeira missa na Ilha de Vera Cruz", false},
        {"hist03.jpg", {1000, 750}, sugarMill, "Engenho de açúcar", true},
        {"hist04.jpg", {1200, 800}, upperCity, "Vista da Cidade do Salvador", false},
        {"hist05.jpg", {750, 1000}, vilaRicaStreet, "Vila Rica", false},
        {"hist06.jpg",
         {1200, 900},
         royalFleet,
         "Entrada da esquadra real no Rio de Janeiro",
         false},
        {"hist07.jpg", {1200, 800}, palace, "O Paço da Cidade", true},
        {"hist08.jpg", {1000, 750}, serraRailway, "Estrada de Ferro Dom Pedro II", true},
        {"hist09.jpg", {1200, 900}, coffeeFarm, "Fazenda de café no Vale do Paraíba", false},
        {"hist10.jpg", {1000, 750}, operaHouse, nullptr, true},
        {"hist11.jpg", {1000, 800}, boulevard, nullptr, true},
        {"hist12.jpg", {1200, 900}, construction, nullptr, true},
    };
    std::vector<Plate> list;
    for (const auto& item : items) {
        const QString file = QString::fromLatin1(item.file);
        const QString caption = item.caption ? QString::fromUtf8(item.caption) : QString();
        list.push_back(
            {file, [file, caption, draw = item.draw, size = item.size, grey = item.grey] {
                 Rng rng(file);
                 QImage image = caption.isEmpty()
                                    ? photograph(draw, size, rng)
                                    : plate(draw, size, historicBox, caption, false, rng);
                 return grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
             }});
    }
    return list;
}

std::vector<Plate> travelBookPlates()
{
    const struct {
        QSize size;
        Draw draw;
        const char* caption;
    } items[] = {
        {{1200, 900}, TravelPlates::bayEntrance, "Entrada da baía do Rio de Janeiro"},
        {{1200, 900}, TravelPlates::inlandVillage, "Igreja e casario de uma vila do interior"},
        {{900, 1200}, TravelPlates::vilaRicaFromTheHill, "Vila Rica vista do morro"},
        {{1200, 900}, TravelPlates::olindaFromTheSea, "Olinda vista do mar"},
        {{1200, 900}, TravelPlates::forestRiverbank, "Margens de um rio na floresta virgem"},
        {{1200, 900}, TravelPlates::iguacuFalls, "Queda d'água no rio Iguaçu"},
        {{900, 1200}, TravelPlates::pineUplands, "Pinheirais do planalto do sul"},
        {{1200, 900}, TravelPlates::roadToTheMines, "Serras no caminho das minas"},
        {{1200, 900}, TravelPlates::saoLuisTownhouses, "Sobrados de São Luís do Maranhão"},
        {{1200, 900}, TravelPlates::bahiaPalmShore, "Coqueiral no litoral da Bahia"},
        {{1200, 900}, TravelPlates::missionRuin, "Ruínas de uma missão dos jesuítas"},
        {{1200, 900}, TravelPlates::sertaoLagoon, "Aves nas lagoas do sertão"},
    };
    std::vector<Plate> list;
    int n = 1;
    for (const auto& item : items) {
        const QString file = QStringLiteral("trevasc%1.jpg").arg(n, 2, 10, QLatin1Char('0'));
        const QString caption =
            QStringLiteral("Prancha %1 – %2").arg(n).arg(QString::fromUtf8(item.caption));
        list.push_back({file, [file, caption, draw = item.draw, size = item.size] {
                            Rng rng(file);
                            return plate(draw, size, plateBox, caption, true, rng);
                        }});
        ++n;
    }
    return list;
}

} // namespace Historic
