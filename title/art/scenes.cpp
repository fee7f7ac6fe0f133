#include "title/art/scenes.h"

#include "title/art/landscapes.h"
#include "title/art/scene_parts.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

using namespace ArtKit;

namespace Scenes {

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
    p.setPen(QPen(QColor(100, 90, 80), H * 0.003));
    for (double y = H * 0.8; y < H; y += H * 0.014)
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

const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> list{
        {QStringLiteral("ac01.jpg"), {1024, 768}, riverTown},
        {QStringLiteral("ac02.jpg"), {768, 1024}, rubberForest},
        {QStringLiteral("al01.jpg"), {1280, 960}, reefPools},
        {QStringLiteral("al02.jpg"), {1024, 768}, palmBeach},
        {QStringLiteral("am01.jpg"), {1024, 768}, meetingOfWaters},
        {QStringLiteral("am02.jpg"), {800, 600}, forestRiver},
        {QStringLiteral("ap01.jpg"), {1200, 900}, starFortBay},
        {QStringLiteral("ap02.jpg"), {600, 800}, equatorMonument},
        {QStringLiteral("ba01.jpg"), {768, 1024}, lighthouse},
        {QStringLiteral("ba02.jpg"), {1024, 768}, pelourinho},
        {QStringLiteral("ba03.jpg"), {1280, 960}, tableHill},
        {QStringLiteral("ce01.jpg"), {1280, 960}, dunesAtSunset},
        {QStringLiteral("ce02.jpg"), {1024, 768}, redCliffs},
        {QStringLiteral("df01.jpg"), {1600, 1200}, congress},
        {QStringLiteral("df02.jpg"), {1024, 768}, cathedral},
        {QStringLiteral("es01.jpg"), {1024, 768}, hillConvent},
        {QStringLiteral("es02.jpg"), {768, 1024}, rockDome},
        {QStringLiteral("go01.jpg"), {1200, 900}, waterfallCerrado},
        {QStringLiteral("go02.jpg"), {1024, 768}, colonialSquare},
        {QStringLiteral("ma01.jpg"), {1600, 1200}, lagoonDunes},
        {QStringLiteral("ma02.jpg"), {1024, 768}, tiledFacades},
        {QStringLiteral("mg01.jpg"), {600, 800}, ouroPreto},
        {QStringLiteral("mg02.jpg"), {1024, 768}, mountainsOfMinas},
        {QStringLiteral("ms01.jpg"), {1024, 768}, clearRiver},
        {QStringLiteral("ms02.jpg"), {1200, 900}, wetlandSunset},
        {QStringLiteral("mt01.jpg"), {1280, 960}, wetland},
        {QStringLiteral("mt02.jpg"), {600, 800}, brideVeil},
        {QStringLiteral("pa01.jpg"), {1280, 960}, riverMarket},
        {QStringLiteral("pa02.jpg"), {1024, 768}, buffaloPlain},
        {QStringLiteral("pb01.jpg"), {1024, 768}, triangleLighthouse},
        {QStringLiteral("pb02.jpg"), {1200, 900}, wideRiverSunset},
        {QStringLiteral("pe01.jpg"), {1024, 768}, olinda},
        {QStringLiteral("pe02.jpg"), {1280, 960}, seaStacks},
        {QStringLiteral("pi01.jpg"), {1024, 768}, rockPaintings},
        {QStringLiteral("pi02.jpg"), {1200, 900}, delta},
        {QStringLiteral("pr01.jpg"), {1280, 960}, iguacu},
        {QStringLiteral("pr02.jpg"), {600, 800}, araucarias},
        {QStringLiteral("rj01.jpg"), {1280, 960}, sugarloafSunset},
        {QStringLiteral("rj02.jpg"), {1024, 768}, copacabana},
        {QStringLiteral("rj03.jpg"), {768, 1024}, redeemer},
        {QStringLiteral("rn01.jpg"), {1024, 768}, greenDunes},
        {QStringLiteral("rn02.jpg"), {1200, 900}, reefFort},
        {QStringLiteral("ro01.jpg"), {1024, 768}, railwayMuseum},
        {QStringLiteral("ro02.jpg"), {1024, 768}, forestFort},
        {QStringLiteral("rr01.jpg"), {1280, 960}, tepui},
        {QStringLiteral("rr02.jpg"), {1024, 768}, savannaRiver},
        {QStringLiteral("rs01.jpg"), {768, 1024}, canyonWithFall},
        {QStringLiteral("rs02.jpg"), {1024, 768}, missionRuins},
        {QStringLiteral("sc01.jpg"), {1280, 960}, suspensionBridge},
        {QStringLiteral("sc02.jpg"), {1024, 768}, surfBeach},
        {QStringLiteral("se01.jpg"), {1200, 900}, riverCanyon},
        {QStringLiteral("se02.jpg"), {1024, 768}, promenade},
        {QStringLiteral("sp01.jpg"), {1024, 768}, paulista},
        {QStringLiteral("sp02.jpg"), {1200, 900}, saoPauloNight},
        {QStringLiteral("to01.jpg"), {1280, 960}, goldenDunes},
        {QStringLiteral("to02.jpg"), {1024, 768}, horseshoeFall},
    };
    return list;
}

QSize storedSize(QSize design)
{
    constexpr int longSide = 2048;
    if (design.width() >= design.height())
        return {longSide, int(std::lround(double(longSide) * design.height() / design.width()))};
    return {int(std::lround(double(longSide) * design.width() / design.height())), longSide};
}

double reduction(QSize picture, QSize box)
{
    return std::max(double(picture.width()) / box.width(), double(picture.height()) / box.height());
}

QImage paint(const Draw& draw, QSize design, QSize pixels, Rng& rng)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.scale(double(pixels.width()) / design.width(), double(pixels.height()) / design.height());
    draw(p, QSizeF(design), rng);
    return image;
}

QImage render(const Picture& picture)
{
    Rng rng(picture.file);
    QImage image = paint(picture.draw, picture.size, storedSize(picture.size), rng);
    if (picture.finish) {
        picture.finish(image, rng);
    } else if (picture.photo) {
        vignette(image, 0.35);
        addGrain(image, 0.05, rng);
    }
    return image;
}

} // namespace Scenes
