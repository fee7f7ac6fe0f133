#include "title/art/maps.h"

#include "title/art/art_kit.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>
#include <map>

using namespace ArtKit;

namespace Maps {

namespace {

const QColor inkBrown(70, 50, 30);
const QColor seaBlue(120, 160, 200);
const QString serif = QStringLiteral("Liberation Serif");
const QString sans = QStringLiteral("Liberation Sans");

void parchment(QPainter& p, QSizeF s, Rng& rng)
{
    // The sheet is made at the pixel size the map is drawn at, so its grain stays fine.
    const double k = p.worldTransform().m11();
    QImage sheet((s * k).toSize(), QImage::Format_RGB32);
    paintPaper(sheet, QColor(238, 228, 200), 0.06, rng, k);
    p.drawImage(QRectF(QPointF(), s), sheet);
    p.setPen(QPen(inkBrown, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(8, 8, s.width() - 16, s.height() - 16));
    p.setPen(QPen(inkBrown, 0.8));
    p.drawRect(QRectF(13, 13, s.width() - 26, s.height() - 26));
}

void compass(QPainter& p, QPointF c, double r)
{
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4 - 3.14159265 / 2;
        const double len = i % 2 == 0 ? r : r * 0.55;
        const QPointF tip = c + QPointF(std::cos(a), std::sin(a)) * len;
        const QPointF l = c + QPointF(std::cos(a - 0.5), std::sin(a - 0.5)) * r * 0.18;
        const QPointF rr = c + QPointF(std::cos(a + 0.5), std::sin(a + 0.5)) * r * 0.18;
        p.setPen(QPen(inkBrown, 0.8));
        p.setBrush(inkBrown);
        p.drawPolygon(QPolygonF({c, l, tip}));
        p.setBrush(QColor(240, 230, 200));
        p.drawPolygon(QPolygonF({c, rr, tip}));
    }
    p.setFont(font(serif, int(r * 0.45), true));
    p.setPen(inkBrown);
    p.drawText(QRectF(c.x() - r, c.y() - r * 1.6, 2 * r, r * 0.6), Qt::AlignCenter,
               QStringLiteral("N"));
}

void title(QPainter& p, QSizeF s, const QString& text, double y)
{
    const QFont f = font(serif, int(s.width() / 26), true);
    const double w = QFontMetricsF(f).horizontalAdvance(text) + 40;
    const QRectF box((s.width() - w) / 2, y, w, s.width() / 26 * 1.8);
    p.setPen(QPen(inkBrown, 1.2));
    p.setBrush(QColor(246, 238, 214));
    p.drawRoundedRect(box, 6, 6);
    p.setFont(f);
    p.drawText(box, Qt::AlignCenter, text);
}

void label(QPainter& p, QPointF at, const QString& text, const QFont& f, const QColor& colour,
           int flags = Qt::AlignCenter)
{
    // A pale halo keeps a name readable over any colour.
    QPainterPath path;
    const QRectF box = QFontMetricsF(f).boundingRect(text);
    QPointF origin = at;
    if (flags & Qt::AlignHCenter)
        origin.rx() -= box.width() / 2;
    if (flags & Qt::AlignVCenter)
        origin.ry() += box.height() / 2 - QFontMetricsF(f).descent();
    path.addText(origin, f, text);
    p.setPen(QPen(QColor(250, 246, 232, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

struct Region {
    QString name;
    QColor colour;
    QStringList codes;
};

const std::vector<Region>& regions()
{
    static const std::vector<Region> list{
        {QStringLiteral("Norte"), {132, 178, 110}, {"ac", "am", "ap", "pa", "ro", "rr", "to"}},
        {QStringLiteral("Nordeste"),
         {236, 198, 104},
         {"al", "ba", "ce", "ma", "pb", "pe", "pi", "rn", "se"}},
        {QStringLiteral("Centro-Oeste"), {222, 150, 100}, {"df", "go", "ms", "mt"}},
        {QStringLiteral("Sudeste"), {210, 118, 120}, {"es", "mg", "rj", "sp"}},
        {QStringLiteral("Sul"), {130, 150, 206}, {"pr", "rs", "sc"}},
    };
    return list;
}

const Region* regionOf(const QString& code)
{
    for (const Region& r : regions())
        if (r.codes.contains(code))
            return &r;
    return nullptr;
}

// Where a state's name goes: the middle of the widest horizontal run through its shape near
// the centre of its box, which keeps labels inside even curved states.
QPointF labelPoint(const QPainterPath& shape)
{
    const QRectF box = shape.boundingRect();
    QPointF best = box.center();
    double widest = -1;
    for (int row = 3; row <= 7; ++row) {
        const double y = box.top() + box.height() * row / 10.0;
        double runStart = 0;
        bool inside = false;
        for (int k = 0; k <= 200; ++k) {
            const double x = box.left() + box.width() * k / 200.0;
            const bool in = k < 200 && shape.contains(QPointF(x, y));
            if (in && !inside)
                runStart = x;
            if (!in && inside) {
                // Runs near the middle row count for more, so the label stays central.
                const double weight = (x - runStart) * (1.0 - std::abs(row - 5) * 0.08);
                if (weight > widest) {
                    widest = weight;
                    best = QPointF((runStart + x) / 2, y);
                }
            }
            inside = in;
        }
    }
    return best;
}

// States too small for their name inside: the name stands beside them, with a leader line.
const std::map<QString, QPointF>& offsets()
{
    static const std::map<QString, QPointF> list{
        {"df", {10, -16}}, {"se", {26, 10}}, {"al", {30, 4}}, {"pb", {34, -2}},
        {"rn", {28, -10}}, {"pe", {36, 4}},  {"es", {26, 6}}, {"rj", {22, 18}},
    };
    return list;
}

struct Frame {
    QTransform toImage;
    double scale;
};

// Fits the SVG box into the picture area, keeping the shapes' proportions.
Frame frame(const QRectF& source, const QRectF& area)
{
    const double k = std::min(area.width() / source.width(), area.height() / source.height());
    const QPointF offset(area.center().x() - source.center().x() * k,
                         area.center().y() - source.center().y() * k);
    QTransform t;
    t.translate(offset.x(), offset.y());
    t.scale(k, k);
    return {t, k};
}

void shadowed(QPainter& p, const QPainterPath& country)
{
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 70, 40, 14));
        p.drawPath(country.translated(i * 1.2, i * 1.6));
    }
}

void credit(QPainter& p, QSizeF s)
{
    p.setFont(font(sans, std::max(10, int(s.width() / 110)), false, true));
    p.setPen(inkBrown);
    p.drawText(QRectF(24, s.height() - 44, s.width() - 48, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Contornos: @svg-maps/brazil, CC BY 4.0"));
}

void legend(QPainter& p, QPointF at, double size, const QString& highlight)
{
    const QFont head = font(serif, int(size * 1.1), true);
    const QFont item = font(serif, int(size));
    p.setFont(head);
    p.setPen(inkBrown);
    p.drawText(at, QStringLiteral("Regiões"));
    double y = at.y() + size * 0.8;
    for (const Region& r : regions()) {
        const bool on = highlight.isEmpty() || highlight == r.name;
        p.setPen(QPen(inkBrown, 1));
        p.setBrush(on ? r.colour : mix(r.colour, QColor(236, 228, 204), 0.75));
        p.drawRect(QRectF(at.x(), y, size * 1.6, size * 1.1));
        p.setFont(item);
        p.setPen(inkBrown);
        p.drawText(QPointF(at.x() + size * 2.2, y + size * 0.95), r.name);
        y += size * 1.7;
    }
}

void drawStates(QPainter& p, const std::vector<StateOutline>& states, const Frame& f,
                const QString& highlight, bool fullNames, double textSize)
{
    QPainterPath country;
    for (const StateOutline& s : states)
        country.addPath(f.toImage.map(s.shape));
    shadowed(p, country);
    for (const StateOutline& s : states) {
        const Region* r = regionOf(s.code);
        QColor fill = r ? r->colour : QColor(200, 200, 200);
        if (!highlight.isEmpty() && r && r->name != highlight)
            fill = mix(fill, QColor(236, 228, 204), 0.68);
        p.setPen(QPen(QColor(250, 246, 232), std::max(1.2, f.scale * 0.7)));
        p.setBrush(fill);
        p.drawPath(f.toImage.map(s.shape));
    }
    p.setPen(QPen(inkBrown, std::max(1.4, f.scale * 0.5)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(country.simplified());

    for (const StateOutline& s : states) {
        const Region* r = regionOf(s.code);
        const bool inRegion = highlight.isEmpty() || (r && r->name == highlight);
        if (!inRegion)
            continue;
        QPointF at = f.toImage.map(labelPoint(s.shape));
        const QString text = fullNames ? s.name : s.code.toUpper();
        const QFont face = font(fullNames ? serif : sans, int(textSize), !fullNames);
        const auto off = offsets().find(s.code);
        const QRectF box = f.toImage.mapRect(s.shape.boundingRect());
        const bool small = QFontMetricsF(face).horizontalAdvance(text) > box.width() * 0.9;
        if (off != offsets().end() && small) {
            const QPointF target = at;
            at += off->second * f.scale * (fullNames ? 0.45 : 0.9);
            p.setPen(QPen(inkBrown, 1));
            p.drawLine(target, at);
            p.setBrush(inkBrown);
            p.drawEllipse(target, 2, 2);
            label(p, at, text, face, inkBrown, Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            label(p, at, text, face, inkBrown);
        }
    }
}

void ocean(QPainter& p, QPointF at, double size)
{
    QFont f = font(serif, int(size), false, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, size * 0.25);
    label(p, at, QStringLiteral("Oceano"), f, QColor(60, 100, 150));
    label(p, at + QPointF(0, size * 1.3), QStringLiteral("Atlântico"), f, QColor(60, 100, 150));
}

QRectF boxOf(const std::vector<StateOutline>& states, const QStringList& codes)
{
    QRectF box;
    for (const StateOutline& s : states)
        if (codes.contains(s.code))
            box = box.isNull() ? s.shape.boundingRect() : box.united(s.shape.boundingRect());
    return box;
}

void politicalMap(QPainter& p, QSizeF s, Rng& rng, const std::vector<StateOutline>& states)
{
    parchment(p, s, rng);
    QStringList every;
    for (const StateOutline& state : states)
        every << state.code;
    const QRectF area(40, s.height() * 0.12, s.width() * 0.72, s.height() * 0.84);
    drawStates(p, states, frame(boxOf(states, every), area), QString(), false, s.height() / 60);
    title(p, s, QStringLiteral("Brasil - divisão política"), 30);
    legend(p, QPointF(s.width() * 0.8, s.height() * 0.62), s.height() / 48, QString());
    compass(p, QPointF(s.width() * 0.88, s.height() * 0.3), s.height() / 14);
    ocean(p, QPointF(s.width() * 0.84, s.height() * 0.48), s.height() / 42);
    credit(p, s);
}

void regionMap(QPainter& p, QSizeF s, Rng& rng, const std::vector<StateOutline>& states,
               const Region& region)
{
    parchment(p, s, rng);
    const QRectF box = boxOf(states, region.codes);
    const QRectF margin = box.adjusted(-box.width() * 0.06, -box.height() * 0.06,
                                       box.width() * 0.06, box.height() * 0.06);
    const QRectF area(40, s.height() * 0.14, s.width() - 80, s.height() * 0.78);
    p.save();
    p.setClipRect(QRectF(14, 14, s.width() - 28, s.height() - 28));
    drawStates(p, states, frame(margin, area), region.name, true, s.height() / 44);
    p.restore();
    title(p, s, QStringLiteral("Região ") + region.name, 30);
    compass(p, QPointF(s.width() - 80, s.height() - 110), s.height() / 18);
    credit(p, s);
}

} // namespace

std::vector<Scenes::Picture> pictures(const std::vector<StateOutline>& states)
{
    std::vector<Scenes::Picture> list{
        {QStringLiteral("mapa01.jpg"),
         {1600, 1200},
         [states](QPainter& p, QSizeF s, Rng& rng) { politicalMap(p, s, rng, states); },
         false},
    };
    const QSize sizes[] = {{1600, 1200}, {1000, 1200}, {1200, 1200}, {1200, 1000}, {900, 1200}};
    int n = 2;
    for (size_t i = 0; i < regions().size(); ++i, ++n) {
        const Region region = regions()[i];
        list.push_back({QStringLiteral("mapa%1.jpg").arg(n, 2, 10, QLatin1Char('0')), sizes[i],
                        [states, region](QPainter& p, QSizeF s, Rng& rng) {
                            regionMap(p, s, rng, states, region);
                        },
                        false});
    }
    return list;
}

} // namespace Maps
