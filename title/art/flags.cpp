#include "title/art/flags.h"

#include "title/art/art_kit.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

using namespace ArtKit;

namespace Flags {

namespace {

constexpr double pi = 3.14159265358979;

const QColor green(0, 148, 64);
const QColor yellow(255, 203, 0);
const QColor blue(48, 38, 129);
const QColor white(250, 250, 246);
const QColor gold(214, 168, 40);
const QColor red(196, 30, 36);

QPainterPath star(QPointF c, double r, int points = 5)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -pi / 2 + i * pi / points;
        const double rr = i % 2 == 0 ? r : r * 0.4;
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * rr;
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

// A golden armillary sphere: the outer ring, the tilted band of the zodiac and the
// meridians, as on the royal arms.
void armillary(QPainter& p, QPointF c, double r, const QColor& metal)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(metal.darker(130), r * 0.09));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(metal, r * 0.06));
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.35, r);
    p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
    p.save();
    p.translate(c);
    p.rotate(-25);
    p.setPen(QPen(metal.darker(110), r * 0.14));
    p.drawEllipse(QPointF(), r, r * 0.28);
    p.restore();
    p.setPen(QPen(metal, r * 0.05));
    p.drawEllipse(c, r, r * 0.3);
}

// The cross of the Order of Christ: red, widening toward its ends, with a white inner cross.
void christCross(QPainter& p, QPointF c, double r)
{
    QPainterPath cross;
    for (int i = 0; i < 4; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(i * 90);
        QPainterPath arm;
        arm.moveTo(-r * 0.14, 0);
        arm.lineTo(-r * 0.3, -r);
        arm.quadTo(0, -r * 0.88, r * 0.3, -r);
        arm.lineTo(r * 0.14, 0);
        arm.closeSubpath();
        cross.addPath(t.map(arm));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPath(cross.simplified());
    p.setBrush(white);
    p.drawRect(QRectF(c.x() - r * 0.05, c.y() - r * 0.8, r * 0.1, r * 1.6));
    p.drawRect(QRectF(c.x() - r * 0.8, c.y() - r * 0.05, r * 1.6, r * 0.1));
}

// A closed royal crown: the band with jewels, the arches and the orb with its cross on top.
void crown(QPainter& p, QPointF base, double w)
{
    p.setPen(QPen(gold.darker(150), w * 0.02));
    p.setBrush(gold);
    p.drawRect(QRectF(base.x() - w / 2, base.y() - w * 0.16, w, w * 0.16));
    QPainterPath arches(QPointF(base.x() - w / 2, base.y() - w * 0.16));
    arches.cubicTo(base.x() - w / 2, base.y() - w * 0.6, base.x() - w * 0.1, base.y() - w * 0.6,
                   base.x(), base.y() - w * 0.5);
    arches.cubicTo(base.x() + w * 0.1, base.y() - w * 0.6, base.x() + w / 2, base.y() - w * 0.6,
                   base.x() + w / 2, base.y() - w * 0.16);
    arches.closeSubpath();
    p.setBrush(QColor(150, 30, 40));
    p.drawPath(arches);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, w * 0.05));
    p.drawPath(arches);
    p.drawLine(QPointF(base.x(), base.y() - w * 0.16), QPointF(base.x(), base.y() - w * 0.5));
    p.setPen(QPen(gold.darker(150), w * 0.02));
    p.setBrush(gold);
    p.drawEllipse(QPointF(base.x(), base.y() - w * 0.56), w * 0.07, w * 0.07);
    p.drawRect(QRectF(base.x() - w * 0.015, base.y() - w * 0.74, w * 0.03, w * 0.12));
    p.drawRect(QRectF(base.x() - w * 0.06, base.y() - w * 0.7, w * 0.12, w * 0.03));
    p.setBrush(QColor(30, 120, 60));
    for (int i = -2; i <= 2; ++i)
        p.drawEllipse(QPointF(base.x() + i * w * 0.2, base.y() - w * 0.08), w * 0.035, w * 0.045);
}

// The shield of Portugal: five blue escutcheons with white dots on silver, in a red border
// with seven golden castles, three across the top and two down each side.
void portugueseShield(QPainter& p, QPointF c, double w)
{
    const double h = w * 1.15;
    QPainterPath shield(QPointF(c.x() - w / 2, c.y() - h / 2));
    shield.lineTo(c.x() + w / 2, c.y() - h / 2);
    shield.lineTo(c.x() + w / 2, c.y() + h * 0.1);
    shield.quadTo(c.x() + w / 2, c.y() + h / 2, c.x(), c.y() + h / 2);
    shield.quadTo(c.x() - w / 2, c.y() + h / 2, c.x() - w / 2, c.y() + h * 0.1);
    shield.closeSubpath();
    p.setPen(QPen(QColor(60, 40, 20), w * 0.02));
    p.setBrush(red);
    p.drawPath(shield);
    QTransform inner;
    inner.translate(c.x(), c.y());
    inner.scale(0.72, 0.74);
    inner.translate(-c.x(), -c.y());
    p.setBrush(white);
    p.drawPath(inner.map(shield));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(c.x() - w * 0.45 + i * w * 0.36, c.y() - h * 0.47, w * 0.16, w * 0.1));
    for (int i = 0; i < 2; ++i) {
        p.drawRect(QRectF(c.x() - w * 0.48, c.y() - h * 0.22 + i * h * 0.28, w * 0.1, w * 0.1));
        p.drawRect(QRectF(c.x() + w * 0.38, c.y() - h * 0.22 + i * h * 0.28, w * 0.1, w * 0.1));
    }
    const QPointF spots[] = {{0, -0.22}, {-0.2, 0}, {0, 0}, {0.2, 0}, {0, 0.22}};
    for (const QPointF& s : spots) {
        const QPointF at = c + QPointF(s.x() * w, s.y() * h);
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(at.x() - w * 0.07, at.y() - h * 0.08, w * 0.14, h * 0.16),
                          w * 0.03, w * 0.03);
        p.setBrush(white);
        for (const QPointF& d : {QPointF(-0.03, -0.04), QPointF(0.03, -0.04), QPointF(0, 0),
                                 QPointF(-0.03, 0.04), QPointF(0.03, 0.04)})
            p.drawEllipse(at + QPointF(d.x() * w, d.y() * h), w * 0.01, w * 0.01);
    }
}

// A branch of leaves curving up one side of the arms.
void branch(QPainter& p, QPointF from, QPointF to, double side, const QColor& leaf,
            const QColor& fruit)
{
    const QPointF ctrl = (from + to) / 2 + QPointF(side * std::abs(to.y() - from.y()) * 0.5, 0);
    QPainterPath stem(from);
    stem.quadTo(ctrl, to);
    p.setPen(QPen(leaf.darker(140), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    for (int i = 1; i < 12; ++i) {
        const double t = i / 12.0;
        const QPointF at = (1 - t) * (1 - t) * from + 2 * (1 - t) * t * ctrl + t * t * to;
        const double len = std::abs(to.y() - from.y()) * 0.09;
        p.setPen(Qt::NoPen);
        p.setBrush(leaf);
        for (const double s : {-1.0, 1.0}) {
            p.save();
            p.translate(at);
            p.rotate(s * 50 - side * 20);
            p.drawEllipse(QPointF(0, -len * 0.5), len * 0.25, len * 0.55);
            p.restore();
        }
        if (i % 3 == 0) {
            p.setBrush(fruit);
            p.drawEllipse(at + QPointF(side * len * 0.3, 0), len * 0.14, len * 0.14);
        }
    }
}

void ordemDeCristo(QPainter& p, QSizeF s, Rng&)
{
    p.fillRect(QRectF(QPointF(), s), white);
    christCross(p, QPointF(s.width() / 2, s.height() / 2), s.height() * 0.42);
}

void principado(QPainter& p, QSizeF s, Rng&)
{
    p.fillRect(QRectF(QPointF(), s), white);
    armillary(p, QPointF(s.width() / 2, s.height() / 2), s.height() * 0.3, gold);
}

void reinoUnido(QPainter& p, QSizeF s, Rng&)
{
    const QPointF c(s.width() / 2, s.height() * 0.55);
    const double r = s.height() * 0.3;
    p.fillRect(QRectF(QPointF(), s), white);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(c, r * 1.05, r * 1.05);
    armillary(p, c, r * 0.95, gold);
    portugueseShield(p, c, r * 0.85);
    crown(p, QPointF(c.x(), c.y() - r * 1.08), r * 1.0);
}

void imperio(QPainter& p, QSizeF s, Rng&)
{
    const double W = s.width(), H = s.height();
    p.fillRect(QRectF(QPointF(), s), green);
    p.setPen(Qt::NoPen);
    p.setBrush(yellow);
    p.drawPolygon(QPolygonF(
        {{W * 0.085, H / 2}, {W / 2, H * 0.085}, {W * 0.915, H / 2}, {W / 2, H * 0.915}}));
    // The arms of the Empire: a green shield with the sphere over the cross, a blue ring of
    // stars, the crown, and branches of coffee and tobacco.
    const QPointF c(W / 2, H * 0.53);
    const double r = H * 0.2;
    branch(p, c + QPointF(-r * 0.3, r * 1.25), c + QPointF(-r * 1.3, -r * 0.6), -1,
           QColor(30, 110, 50), QColor(190, 30, 40));
    branch(p, c + QPointF(r * 0.3, r * 1.25), c + QPointF(r * 1.3, -r * 0.6), 1,
           QColor(70, 130, 60), QColor(230, 200, 220));
    p.setPen(QPen(gold, r * 0.05));
    p.setBrush(green);
    QPainterPath shield(QPointF(c.x() - r, c.y() - r));
    shield.lineTo(c.x() + r, c.y() - r);
    shield.lineTo(c.x() + r, c.y() + r * 0.2);
    shield.quadTo(c.x() + r, c.y() + r * 1.1, c.x(), c.y() + r * 1.1);
    shield.quadTo(c.x() - r, c.y() + r * 1.1, c.x() - r, c.y() + r * 0.2);
    shield.closeSubpath();
    p.drawPath(shield);
    p.setPen(QPen(blue, r * 0.16));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.78, r * 0.78);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    // Nineteen stars, one for each province of 1822; the ring gained its twentieth later.
    for (int i = 0; i < 19; ++i) {
        const double a = -pi / 2 + i * 2 * pi / 19;
        p.drawPath(star(c + QPointF(std::cos(a), std::sin(a)) * r * 0.78, r * 0.06));
    }
    christCross(p, c, r * 0.55);
    armillary(p, c, r * 0.5, gold);
    crown(p, QPointF(c.x(), c.y() - r * 1.02), r * 1.1);
}

void provisoria(QPainter& p, QSizeF s, Rng&)
{
    const double W = s.width(), H = s.height();
    for (int i = 0; i < 13; ++i)
        p.fillRect(QRectF(0, H * i / 13.0, W, H / 13.0 + 1), i % 2 == 0 ? green : yellow);
    const QRectF canton(0, 0, W * 0.4, H * 7 / 13.0);
    p.fillRect(canton, blue);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    // Twenty-one stars, one for each province and the capital, in rows.
    const int rows[] = {4, 3, 4, 3, 4, 3};
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < rows[r]; ++k) {
            const double x = canton.width() * ((rows[r] == 4 ? 0.14 : 0.26) + k * 0.24);
            const double y = canton.height() * (0.1 + r * 0.16);
            p.drawPath(star(QPointF(x, y), canton.height() * 0.055));
        }
}

// The flag of the Republic, on its module of 14 by 20: the lozenge 1.7 modules from the edge,
// the sphere of radius 3.5, the white band between arcs of radius 8 and 8.5 around a point
// two modules left of where the vertical through the centre meets the bottom edge.
void nacional(QPainter& p, QSizeF s, Rng&)
{
    const double W = s.width(), H = s.height(), M = H / 14.0;
    const QPointF c(W / 2, H / 2);
    p.fillRect(QRectF(QPointF(), s), green);
    p.setPen(Qt::NoPen);
    p.setBrush(yellow);
    p.drawPolygon(QPolygonF(
        {{1.7 * M, H / 2}, {W / 2, 1.7 * M}, {W - 1.7 * M, H / 2}, {W / 2, H - 1.7 * M}}));
    QPainterPath sphere;
    sphere.addEllipse(c, 3.5 * M, 3.5 * M);
    p.setBrush(blue);
    p.drawPath(sphere);
    const QPointF arcCentre(c.x() - 2 * M, H);
    QPainterPath outer, inner;
    outer.addEllipse(arcCentre, 8.5 * M, 8.5 * M);
    inner.addEllipse(arcCentre, 8 * M, 8 * M);
    p.setBrush(white);
    p.drawPath(outer.subtracted(inner).intersected(sphere));
    // The motto along the band, letter by letter on the arc.
    const QString motto = QStringLiteral("ORDEM E PROGRESSO");
    const QFont f = font(QStringLiteral("Liberation Sans"), int(M * 0.4), true);
    p.setFont(f);
    p.setPen(green);
    const QFontMetricsF metrics(f);
    const double radius = 8.25 * M;
    // Centred where the band crosses the sphere's vertical diameter, read from left to right.
    const double middle = std::atan2(-std::sqrt(8.25 * 8.25 - 4.0), 2.0);
    double along = -metrics.horizontalAdvance(motto) / 2;
    for (int i = 0; i < motto.size(); ++i) {
        const double w = metrics.horizontalAdvance(motto.at(i));
        const double a = middle + (along + w / 2) / radius;
        along += w;
        const QPointF at = arcCentre + QPointF(std::cos(a), std::sin(a)) * radius;
        p.save();
        p.translate(at);
        p.rotate(a * 180 / pi + 90);
        p.drawText(QPointF(-w / 2, metrics.ascent() / 2), motto.mid(i, 1));
        p.restore();
    }
    // The sky over Rio de Janeiro on the morning of 15 November 1889: 27 stars of five sizes,
    // one above the band and the rest below it.
    const struct {
        double x, y;
        int size;
    } stars[] = {
        {0.9, -1.75, 3}, {-2.5, 0.3, 1}, {-2.2, 0.9, 3}, {-1.8, 1.4, 3}, {-2.6, 1.3, 4},
        {-1.5, 0.5, 4},  {0.0, 1.0, 2},  {0.0, 2.4, 2},  {0.55, 1.5, 3}, {-0.5, 1.6, 4},
        {0.2, 1.75, 5},  {1.2, 0.5, 3},  {1.6, 0.8, 3},  {2.0, 0.6, 4},  {2.4, 0.9, 4},
        {2.6, 1.4, 3},   {2.3, 1.9, 3},  {1.7, 2.2, 4},  {1.2, 2.6, 4},  {1.0, 3.0, 3},
        {-1.0, 2.6, 4},  {-0.6, 2.9, 4}, {-1.4, 2.2, 5}, {0.4, 2.9, 4},  {-0.2, 3.2, 5},
        {2.9, 0.2, 4},   {-2.9, 1.0, 4},
    };
    const double sizes[] = {0, 0.5, 0.4, 0.3, 0.22, 0.14};
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    for (const auto& st : stars)
        p.drawPath(star(c + QPointF(st.x, st.y) * M, sizes[st.size] * M));
}

// The cloth: a soft light across the folds, so the flag reads as a scanned flag, not a chart.
void cloth(QImage& image)
{
    const int W = image.width(), H = image.height();
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const double u = double(x) / W, v = double(y) / H;
            const double fold = 0.06 * std::sin(u * 2 * pi * 2.2 + v * 1.4)
                                + 0.03 * std::sin(u * 2 * pi * 5.1 - v * 2.0);
            const double k = 1.0 + fold;
            const QColor c(line[x]);
            line[x] =
                qRgb(std::clamp(int(c.red() * k), 0, 255), std::clamp(int(c.green() * k), 0, 255),
                     std::clamp(int(c.blue() * k), 0, 255));
        }
    }
}

} // namespace

std::vector<Scenes::Picture> pictures()
{
    const struct {
        const char* file;
        QSize size;
        Scenes::Draw draw;
    } flags[] = {
        {"band01.jpg", {900, 900}, ordemDeCristo}, {"band02.jpg", {1000, 700}, principado},
        {"band03.jpg", {1000, 700}, reinoUnido},   {"band04.jpg", {1000, 700}, imperio},
        {"band05.jpg", {1000, 700}, provisoria},   {"band06.jpg", {1000, 700}, nacional},
    };
    std::vector<Scenes::Picture> list;
    for (const auto& f : flags)
        list.push_back(
            {QString::fromLatin1(f.file), f.size, f.draw, false, [](QImage& image, Rng& rng) {
                 cloth(image);
                 addGrain(image, 0.02, rng);
             }});
    return list;
}

} // namespace Flags
