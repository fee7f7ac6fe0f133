#include "title/art/engraving.h"

#include "title/art/art_kit.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

using namespace ArtKit;

namespace Engraving {

namespace {

// Each region is cut with its own kind of line, as an engraver would.
enum Region : uchar {
    None,
    Sky,
    Cloud,
    FarHills,
    Sugarloaf,
    Urca,
    Sea,
    Beach,
    Bush,
    Hull,
    Sail,
    Trunk
};

constexpr int width = 400;
constexpr int height = 480;
const QRectF plate(14, 14, 372, 428);
constexpr double horizon = 300;

struct Shapes {
    QPainterPath clouds, farLeft, farRight, sugarloaf, urca, beach, bushes, hull, sails, trunks;
    std::vector<QPainterPath> palmCrowns;
};

QPainterPath cloud(double cx, double cy, double w, double h, Rng& rng)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 7; ++i) {
        const double x = cx + rng.uniform(-0.5, 0.5) * w;
        const double r = h * rng.uniform(0.45, 0.8) * (1.0 - std::abs(x - cx) / w);
        path.addEllipse(QPointF(x, cy - r * 0.3), r * 1.5, r);
    }
    return path.simplified();
}

// A trunk as a tapering curved band from the ground to the crown.
QPainterPath trunk(QPointF base, QPointF crown, double bend, double w0, double w1)
{
    QPainterPath left, path;
    const QPointF mid = (base + crown) / 2 + QPointF(bend, 0);
    const int steps = 24;
    std::vector<QPointF> a, b;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const QPointF p = (1 - t) * (1 - t) * base + 2 * (1 - t) * t * mid + t * t * crown;
        const double w = w0 + (w1 - w0) * t;
        a.push_back(p + QPointF(-w / 2, 0));
        b.push_back(p + QPointF(w / 2, 0));
    }
    path.moveTo(a.front());
    for (const QPointF& p : a)
        path.lineTo(p);
    for (auto it = b.rbegin(); it != b.rend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    return path;
}

Shapes layout(Rng& rng)
{
    Shapes s;
    s.clouds = cloud(110, 90, 90, 26, rng)
                   .united(cloud(300, 70, 60, 18, rng))
                   .united(cloud(210, 160, 70, 14, rng));
    s.farLeft = ridge(plate.left(), 215, horizon - 16, 14, horizon, rng, 6);
    s.farRight = ridge(340, plate.right(), horizon - 10, 8, horizon, rng, 5);

    s.sugarloaf.moveTo(226, horizon);
    s.sugarloaf.cubicTo(238, 236, 252, 150, 290, 130);
    s.sugarloaf.cubicTo(318, 118, 338, 148, 346, 198);
    s.sugarloaf.cubicTo(352, 240, 360, 282, 374, horizon);
    s.sugarloaf.closeSubpath();

    s.urca.moveTo(158, horizon);
    s.urca.cubicTo(172, 268, 198, 244, 224, 242);
    s.urca.cubicTo(248, 240, 262, 262, 272, horizon);
    s.urca.closeSubpath();

    s.beach.moveTo(plate.left(), 404);
    s.beach.quadTo(200, 382, plate.right(), 398);
    s.beach.lineTo(plate.right(), plate.bottom());
    s.beach.lineTo(plate.left(), plate.bottom());
    s.beach.closeSubpath();

    s.bushes.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 14; ++i) {
        const double x = rng.uniform(0, 120);
        s.bushes.addEllipse(QPointF(x, plate.bottom() - rng.uniform(0, 18)), rng.uniform(14, 30),
                            rng.uniform(10, 22));
    }
    for (int i = 0; i < 9; ++i) {
        const double x = rng.uniform(320, 400);
        s.bushes.addEllipse(QPointF(x, plate.bottom() - rng.uniform(0, 12)), rng.uniform(12, 24),
                            rng.uniform(8, 18));
    }
    s.bushes = s.bushes.simplified();

    // A square-rigged ship at anchor, hull low on the water.
    s.hull.moveTo(128, 300);
    s.hull.lineTo(210, 298);
    s.hull.quadTo(204, 312, 192, 315);
    s.hull.lineTo(142, 315);
    s.hull.quadTo(132, 310, 128, 300);
    s.hull.closeSubpath();
    auto sail = [&](double x, double top, double bottom, double half) {
        QPainterPath p;
        p.moveTo(x - half, top);
        p.lineTo(x + half, top);
        p.quadTo(x + half + 3, (top + bottom) / 2, x + half + 1, bottom);
        p.lineTo(x - half + 1, bottom);
        p.quadTo(x - half + 3, (top + bottom) / 2, x - half, top);
        p.closeSubpath();
        s.sails.addPath(p);
    };
    sail(156, 232, 254, 15);
    sail(156, 257, 282, 18);
    sail(183, 240, 260, 12);
    sail(183, 263, 287, 15);
    QPainterPath jib;
    jib.moveTo(210, 240);
    jib.lineTo(232, 296);
    jib.lineTo(204, 292);
    jib.closeSubpath();
    s.sails.addPath(jib);

    s.trunks.setFillRule(Qt::WindingFill);
    s.trunks.addPath(trunk({46, plate.bottom()}, {78, 150}, 28, 12, 6));
    s.trunks.addPath(trunk({22, plate.bottom()}, {-4, 232}, -6, 10, 5));
    s.trunks.addPath(trunk({378, plate.bottom()}, {352, 336}, 6, 9, 5));
    return s;
}

// Fronds as a spine with leaflets on both sides: the classic engraved palm.
void drawPalmCrown(QPainter& p, QPointF crown, double size, Rng& rng)
{
    const int fronds = 11;
    for (int i = 0; i < fronds; ++i) {
        const double angle = -3.0 + 6.0 * i / (fronds - 1) + rng.uniform(-0.12, 0.12) - 1.5708;
        const double len = size * rng.uniform(0.8, 1.1);
        const QPointF dir(std::cos(angle), std::sin(angle));
        const QPointF tip = crown + dir * len + QPointF(0, len * 0.55);
        const QPointF ctrl = crown + dir * len * 0.6 - QPointF(0, len * 0.15);
        p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
        QPainterPath spine(crown);
        spine.quadTo(ctrl, tip);
        p.drawPath(spine);
        p.setPen(QPen(ink, 0.9, Qt::SolidLine, Qt::RoundCap));
        for (double t = 0.12; t < 0.97; t += 0.045) {
            const QPointF at = (1 - t) * (1 - t) * crown + 2 * (1 - t) * t * ctrl + t * t * tip;
            const QPointF tangent = 2 * (1 - t) * (ctrl - crown) + 2 * t * (tip - ctrl);
            const double tl = std::hypot(tangent.x(), tangent.y());
            const QPointF u = tangent / tl;
            const QPointF n(-u.y(), u.x());
            const double leaf = size * 0.28 * std::sin(3.1416 * (0.15 + 0.85 * t)) + 2;
            for (int side : {-1, 1}) {
                const QPointF end = at + (n * side * 0.8 + u * 0.55 + QPointF(0, 0.5)) * leaf;
                p.drawLine(at, end);
            }
        }
    }
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(crown, 4, 3);
}

} // namespace

QImage drawBay(bool caption)
{
    Rng rng(QStringLiteral("baia de guanabara"));
    const Shapes s = layout(rng);

    QImage tone(width, height, QImage::Format_Grayscale8);
    QImage region(width, height, QImage::Format_Grayscale8);
    tone.fill(0);
    region.fill(None);
    {
        QPainter t(&tone);
        QPainter r(&region);
        t.setRenderHint(QPainter::Antialiasing);
        t.setClipRect(plate);
        r.setClipRect(plate);
        auto put = [&](const QPainterPath& path, Region id, const QBrush& shade) {
            t.fillPath(path, shade);
            r.fillPath(path, QColor(id, id, id));
        };
        auto grey = [](double v) {
            const int g = int(v * 255);
            return QColor(g, g, g);
        };
        auto vertical = [&](double y0, double y1, double v0, double v1) {
            QLinearGradient g(0, y0, 0, y1);
            g.setColorAt(0, grey(v0));
            g.setColorAt(1, grey(v1));
            return QBrush(g);
        };
        QPainterPath all;
        all.addRect(plate);
        put(all, Sky, vertical(plate.top(), horizon, 0.42, 0.08));
        put(s.clouds, Cloud, vertical(50, 175, 0.0, 0.22));
        put(s.farLeft, FarHills, grey(0.36));
        put(s.farRight, FarHills, grey(0.3));
        QRadialGradient lit(QPointF(330, 150), 190);
        lit.setColorAt(0, grey(0.18));
        lit.setColorAt(1, grey(0.9));
        put(s.sugarloaf, Sugarloaf, lit);
        QRadialGradient urcaLit(QPointF(250, 250), 110);
        urcaLit.setColorAt(0, grey(0.45));
        urcaLit.setColorAt(1, grey(0.85));
        put(s.urca, Urca, urcaLit);
        QPainterPath sea;
        sea.addRect(QRectF(plate.left(), horizon, plate.width(), plate.bottom() - horizon));
        put(sea, Sea, vertical(horizon, 400, 0.2, 0.45));
        // The ship's reflection darkens the water under it.
        QPainterPath shadow;
        shadow.addEllipse(QRectF(130, 312, 80, 26));
        put(shadow, Sea, grey(0.62));
        put(s.beach, Beach, vertical(385, plate.bottom(), 0.1, 0.3));
        put(s.bushes, Bush, vertical(400, plate.bottom(), 0.65, 0.95));
        put(s.hull, Hull, grey(0.85));
        put(s.sails, Sail, grey(0.12));
        put(s.trunks, Trunk, grey(0.7));
    }

    QImage out(width, height, QImage::Format_RGB32);
    paintPaper(out, paper, 0.07, rng);
    const ValueNoise etch(width, height, 5, rng);
    for (int y = 0; y < height; ++y) {
        const uchar* tl = tone.constScanLine(y);
        const uchar* rl = region.constScanLine(y);
        auto* ol = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double t = tl[x] / 255.0 * (0.85 + 0.3 * etch.at(x, y));
            double cover = 0;
            switch (Region(rl[x])) {
            case Sky:
            case Cloud:
                cover = hatchLines(y / 3.0, 3.0, t);
                break;
            case FarHills:
                cover = hatchLines((x * 0.45 + y) / 2.4, 2.4, t);
                break;
            case Sugarloaf:
                cover = std::max(hatchLines(std::hypot(x - 420.0, y - 470.0) / 2.6, 2.6, t),
                                 hatchLines((x - y * 0.7) / 2.8, 2.8, (t - 0.55) * 1.6));
                break;
            case Urca:
                cover = std::max(hatchLines(std::hypot(x - 140.0, y - 400.0) / 2.4, 2.4, t),
                                 hatchLines((x + y) / 2.5, 2.5, (t - 0.45) * 1.4));
                break;
            case Sea: {
                const double d = y - horizon;
                // Lines open out toward the viewer: spacing 1.8 + 0.02 d, integrated.
                const double phase =
                    50.0 * std::log(1.8 + 0.02 * d) + 0.22 * std::sin(x * 0.11 + d * 0.4);
                cover = hatchLines(phase, 1.8 + 0.02 * d, t);
                break;
            }
            case Beach:
                cover = rng.uniform() < t * 0.55 ? 0.75 : 0.0;
                break;
            case Bush:
                cover = std::max(hatchLines((x + y) / 2.3, 2.3, t),
                                 hatchLines((x - y) / 2.3, 2.3, (t - 0.5) * 1.8));
                break;
            case Hull:
                cover = hatchLines(y / 1.8, 1.8, t);
                break;
            case Sail:
                cover = hatchLines((x + 5 * std::sin(y * 0.08)) / 2.6, 2.6, t);
                break;
            case Trunk:
                cover = std::max(hatchLines((y + 0.3 * x) / 2.2, 2.2, t),
                                 hatchLines(x / 3.0, 3.0, t * 0.4));
                break;
            case None:
                break;
            }
            if (cover > 0) {
                const QColor c = mix(QColor(ol[x]), ink, cover * 0.95);
                ol[x] = c.rgb();
            }
        }
    }

    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(plate);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.1));
    for (const QPainterPath* path : {&s.farLeft, &s.farRight, &s.urca, &s.sugarloaf})
        p.drawPath(*path);
    p.setPen(QPen(ink, 0.7));
    p.drawPath(s.clouds);
    p.setPen(QPen(ink, 1.0));
    p.drawPath(s.beach);
    p.drawPath(s.bushes);
    p.drawPath(s.sails);
    p.drawPath(s.hull);
    p.drawPath(s.trunks);

    // Rigging of the ships in the bay.
    p.setPen(QPen(ink, 1.2));
    p.drawLine(QPointF(156, 222), QPointF(156, 300));
    p.drawLine(QPointF(183, 230), QPointF(183, 299));
    p.drawLine(QPointF(205, 300), QPointF(236, 288));
    p.setPen(QPen(ink, 0.6));
    p.drawLine(QPointF(156, 224), QPointF(232, 291));
    p.drawLine(QPointF(156, 224), QPointF(128, 300));
    p.drawLine(QPointF(183, 232), QPointF(210, 298));
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({{156, 222}, {166, 225}, {156, 228}}));
    p.drawPolygon(QPolygonF({{183, 230}, {191, 232}, {183, 235}}));
    p.setBrush(Qt::NoBrush);

    // Birds over the bay.
    p.setPen(QPen(ink, 0.9));
    for (int i = 0; i < 6; ++i) {
        const QPointF b(rng.uniform(180, 330), rng.uniform(190, 250));
        const double w = rng.uniform(3, 6);
        QPainterPath bird(b + QPointF(-w, -w * 0.4));
        bird.quadTo(b + QPointF(-w * 0.4, -w * 0.6), b);
        bird.quadTo(b + QPointF(w * 0.4, -w * 0.6), b + QPointF(w, -w * 0.4));
        p.drawPath(bird);
    }

    drawPalmCrown(p, {78, 150}, 62, rng);
    drawPalmCrown(p, {-4, 232}, 48, rng);
    drawPalmCrown(p, {352, 336}, 36, rng);

    // The plate's double rule and its engraved caption.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.6));
    p.drawRect(plate.adjusted(-0.5, -0.5, 0.5, 0.5));
    p.setPen(QPen(ink, 0.7));
    p.drawRect(plate.adjusted(-4, -4, 4, 4));
    if (caption) {
        p.setFont(font(QStringLiteral("Liberation Serif"), 14, false, true));
        p.setPen(ink);
        p.drawText(QRectF(0, plate.bottom() + 6, width, height - plate.bottom() - 8),
                   Qt::AlignCenter, QStringLiteral("Vista da Baía de Guanabara"));
    }
    return out;
}

QImage fade(const QImage& plateImage, double keep)
{
    QImage out = plateImage.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = mix(paper.lighter(103), QColor(line[x]), keep).rgb();
    }
    return out;
}

} // namespace Engraving
