#include "title/art/maps.h"

#include "title/art/art_kit.h"

#include "title/art/scenes.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace ArtKit;

namespace Maps {

namespace {

const QColor inkBrown(70, 50, 30);
const QColor seaBlue(120, 160, 200);
const QString serif = QStringLiteral("Liberation Serif");
const QString sans = QStringLiteral("Liberation Sans");

// The map box of the explore panel. Every size below is in box pixels, times the design
// units one box pixel covers: text and lines made for the panel, which the full screen shows
// larger.
const QSize mapBox(387, 369);

// Box pixels: names and the legend read at 10 to 11, the title at 15; lines a pixel wide or
// more, or the rows and columns the panel drops take them away.
constexpr double nameSize = 10.5;
constexpr double titleSize = 15;
constexpr double keySize = 10.5;
constexpr double creditSize = 7.5;
constexpr double borderWidth = 1.0;

const QColor borderBrown(112, 84, 56);

void parchment(QPainter& p, QSizeF s, Rng& rng, double u)
{
    // The sheet is made at the pixel size the map is drawn at, so its grain stays fine.
    const double k = p.worldTransform().m11();
    QImage sheet((s * k).toSize(), QImage::Format_RGB32);
    paintPaper(sheet, QColor(238, 228, 200), 0.06, rng, k);
    p.drawImage(QRectF(QPointF(), s), sheet);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(inkBrown, 1.4 * u));
    p.drawRect(QRectF(2 * u, 2 * u, s.width() - 4 * u, s.height() - 4 * u));
    p.setPen(QPen(inkBrown, 1.05 * u));
    p.drawRect(QRectF(4.5 * u, 4.5 * u, s.width() - 9 * u, s.height() - 9 * u));
}

// The frame's inside, where every name and mark must stay.
QRectF inside(QSizeF s, double u)
{
    return QRectF(QPointF(), s).adjusted(8 * u, 8 * u, -8 * u, -8 * u);
}

void compass(QPainter& p, QPointF c, double r)
{
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4 - 3.14159265 / 2;
        const double len = i % 2 == 0 ? r : r * 0.55;
        const QPointF tip = c + QPointF(std::cos(a), std::sin(a)) * len;
        const QPointF l = c + QPointF(std::cos(a - 0.5), std::sin(a - 0.5)) * r * 0.18;
        const QPointF rr = c + QPointF(std::cos(a + 0.5), std::sin(a + 0.5)) * r * 0.18;
        p.setPen(QPen(inkBrown, r * 0.02));
        p.setBrush(inkBrown);
        p.drawPolygon(QPolygonF({c, l, tip}));
        p.setBrush(QColor(240, 230, 200));
        p.drawPolygon(QPolygonF({c, rr, tip}));
    }
    p.setFont(font(serif, int(r * 0.5), true));
    p.setPen(inkBrown);
    p.drawText(QRectF(c.x() - r, c.y() - r * 1.65, 2 * r, r * 0.6), Qt::AlignCenter,
               QStringLiteral("N"));
}

// The rose's reach above and around its centre, with the "N" over it.
QRectF compassBounds(QPointF c, double r)
{
    return QRectF(c.x() - r, c.y() - r * 1.7, 2 * r, r * 2.7);
}

void title(QPainter& p, QSizeF s, const QString& text, double u)
{
    const QFont f = font(serif, int(titleSize * u), true);
    const double w = QFontMetricsF(f).horizontalAdvance(text) + 12 * u;
    const QRectF box((s.width() - w) / 2, 12 * u, w, titleSize * u * 1.6);
    p.setPen(QPen(inkBrown, 1.05 * u));
    p.setBrush(QColor(246, 238, 214));
    p.drawRoundedRect(box, 2 * u, 2 * u);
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
    p.setPen(QPen(QColor(250, 246, 232, 210), f.pixelSize() * 0.22, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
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

// The coastal states too small for their name: it stands out at sea, east of the coast, with
// a leader line. The Federal District's goes just beside it, over Goiás.
const QStringList& atSea()
{
    static const QStringList list{"rn", "pb", "pe", "al", "se", "es", "rj"};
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

void shadowed(QPainter& p, const QPainterPath& country, double u)
{
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 70, 40, 14));
        p.drawPath(country.translated(i * 0.3 * u, i * 0.4 * u));
    }
}

void credit(QPainter& p, QSizeF s, double u)
{
    p.setFont(font(sans, int(creditSize * u), false, true));
    p.setPen(inkBrown);
    const QRectF room = inside(s, u);
    p.drawText(QRectF(room.left(), room.bottom() - creditSize * u * 1.6, room.width(),
                      creditSize * u * 1.5),
               Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Contornos: @svg-maps/brazil, CC BY 4.0"));
}

// The legend's size for the given text size, to place it.
QSizeF legendExtent(double size)
{
    double widest = 0;
    const QFontMetricsF metrics(font(serif, int(size), true));
    for (const Region& r : regions())
        widest = std::max(widest, metrics.horizontalAdvance(r.name));
    return {size * 2.2 + widest, size * 1.1 + double(regions().size()) * size * 1.7};
}

void legend(QPainter& p, QPointF at, double size, double u)
{
    const QFont head = font(serif, int(size * 1.1), true);
    const QFont item = font(serif, int(size), true);
    p.setFont(head);
    p.setPen(inkBrown);
    p.drawText(at + QPointF(0, size), QStringLiteral("Regiões"));
    double y = at.y() + size * 1.6;
    for (const Region& r : regions()) {
        p.setPen(QPen(borderBrown, borderWidth * u));
        p.setBrush(r.colour);
        p.drawRect(QRectF(at.x(), y, size * 1.6, size * 1.1));
        p.setFont(item);
        p.setPen(inkBrown);
        p.drawText(QPointF(at.x() + size * 2.2, y + size * 0.95), r.name);
        y += size * 1.7;
    }
}

// The rightmost point of the country on the row y, or -1 where the row misses it.
double eastCoast(const QPainterPath& country, const QRectF& box, double y)
{
    const QRectF b = country.boundingRect();
    for (double x = std::min(box.right(), b.right()); x > b.left(); x -= b.width() / 600)
        if (country.contains(QPointF(x, y)))
            return x;
    return -1;
}

// Fills the states, draws every border in one colour and names the states of the highlighted
// region (all of them when it is empty). The names stay inside room.
void drawStates(QPainter& p, const std::vector<StateOutline>& states, const Frame& f,
                const QString& highlight, bool fullNames, double u, const QRectF& room)
{
    QPainterPath country;
    for (const StateOutline& s : states)
        country.addPath(f.toImage.map(s.shape));
    country = country.simplified();
    shadowed(p, country, u);
    p.setPen(Qt::NoPen);
    for (const StateOutline& s : states) {
        const Region* r = regionOf(s.code);
        QColor fill = r ? r->colour : QColor(200, 200, 200);
        if (!highlight.isEmpty() && r && r->name != highlight)
            fill = mix(fill, QColor(236, 228, 204), 0.68);
        p.setBrush(fill);
        p.drawPath(f.toImage.map(s.shape));
    }
    // Borders and coast alike, one pen over every state.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(borderBrown, borderWidth * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const StateOutline& s : states)
        p.drawPath(f.toImage.map(s.shape));

    const double textSize = nameSize * u;
    struct Callout {
        QPointF target;
        QString text;
    };
    std::vector<Callout> callouts;
    for (const StateOutline& s : states) {
        const Region* r = regionOf(s.code);
        if (!highlight.isEmpty() && !(r && r->name == highlight))
            continue;
        const QPointF at = f.toImage.map(labelPoint(s.shape));
        const QString text = fullNames ? s.name : s.code.toUpper();
        const QFont face = font(fullNames ? serif : sans, int(textSize), true);
        const QRectF box = f.toImage.mapRect(s.shape.boundingRect());
        const bool small = QFontMetricsF(face).horizontalAdvance(text) > box.width() * 0.9
                           || box.height() < textSize * 1.4;
        if (small && atSea().contains(s.code)) {
            callouts.push_back({at, text});
        } else if (small && s.code == QLatin1String("df")) {
            const QPointF beside = at + QPointF(textSize * 0.9, -textSize * 0.9);
            p.setPen(QPen(inkBrown, 0.8 * u));
            p.drawLine(at, beside);
            p.setBrush(inkBrown);
            p.drawEllipse(at, 1.2 * u, 1.2 * u);
            label(p, beside, text, face, inkBrown, Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            // A name wider than the room moves in, whole.
            const double half = QFontMetricsF(face).horizontalAdvance(text) / 2;
            const double x = std::clamp(at.x(), room.left() + half, room.right() - half);
            label(p, QPointF(x, at.y()), text, face, inkBrown);
        }
    }
    // The names at sea, north to south, each on its own line and inside the frame.
    std::sort(callouts.begin(), callouts.end(),
              [](const Callout& a, const Callout& b) { return a.target.y() < b.target.y(); });
    const QFont face = font(fullNames ? serif : sans, int(textSize), true);
    const QFontMetricsF metrics(face);
    double lastY = -1e9;
    for (const Callout& c : callouts) {
        const double y = std::max(c.target.y(), lastY + textSize * 1.25);
        lastY = y;
        const double coast = std::max(eastCoast(country, room, y), c.target.x());
        const double width = metrics.horizontalAdvance(c.text);
        const double x = std::min(coast + textSize * 1.2, room.right() - width);
        p.setPen(QPen(inkBrown, 0.8 * u));
        p.drawLine(c.target, QPointF(x - textSize * 0.2, y));
        p.setBrush(inkBrown);
        p.drawEllipse(c.target, 1.2 * u, 1.2 * u);
        label(p, QPointF(x, y), c.text, face, inkBrown, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// The width the names at sea take east of the coast, in picture units.
double calloutReach(const std::vector<StateOutline>& states, const QStringList& codes,
                    bool fullNames, double u)
{
    const QFontMetricsF metrics(font(fullNames ? serif : sans, int(nameSize * u), true));
    double widest = 0;
    for (const StateOutline& s : states)
        if (codes.contains(s.code) && atSea().contains(s.code))
            widest = std::max(widest, metrics.horizontalAdvance(fullNames ? s.name : s.code));
    return widest > 0 ? widest + nameSize * u * 1.6 : 0;
}

void ocean(QPainter& p, QPointF at, double size)
{
    QFont f = font(serif, int(size), false, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, size * 0.2);
    label(p, at, QStringLiteral("Oceano"), f, QColor(50, 90, 140));
    label(p, at + QPointF(0, size * 1.3), QStringLiteral("Atlântico"), f, QColor(50, 90, 140));
}

QRectF boxOf(const std::vector<StateOutline>& states, const QStringList& codes)
{
    QRectF box;
    for (const StateOutline& s : states)
        if (codes.contains(s.code))
            box = box.isNull() ? s.shape.boundingRect() : box.united(s.shape.boundingRect());
    return box;
}

// A place for the compass rose off the land (at sea where the map shows sea), clear of the
// names, searched from the bottom right of the room.
QPointF compassPlace(const QPainterPath& land, const QRectF& room, double r,
                     const std::vector<QRectF>& taken)
{
    auto clear = [&](QPointF c) {
        const QRectF bounds = compassBounds(c, r);
        if (!room.contains(bounds) || land.intersects(bounds.adjusted(-r * 0.2, 0, r * 0.2, 0)))
            return false;
        for (const QRectF& t : taken)
            if (t.intersects(bounds))
                return false;
        return true;
    };
    for (double x = room.right() - r * 1.1; x > room.left() + r; x -= r * 0.25)
        for (double y = room.bottom() - r * 1.1; y > room.top() + r * 1.7; y -= r * 0.25)
            if (clear({x, y}))
                return {x, y};
    return {room.right() - r * 1.1, room.bottom() - r * 1.1};
}

void politicalMap(QPainter& p, QSizeF s, Rng& rng, const std::vector<StateOutline>& states)
{
    const double u = Scenes::reduction(s.toSize(), mapBox);
    parchment(p, s, rng, u);
    const QRectF room = inside(s, u);
    QStringList every;
    for (const StateOutline& state : states)
        every << state.code;
    const QRectF area(room.left() + 4 * u, s.height() * 0.13, s.width() * 0.66, s.height() * 0.83);
    drawStates(p, states, frame(boxOf(states, every), area), QString(), false, u, room);
    title(p, s, QStringLiteral("Brasil — divisão política"), u);
    const QSizeF key = legendExtent(keySize * u);
    legend(p, QPointF(room.right() - key.width() - 4 * u, room.bottom() - key.height() - 14 * u),
           keySize * u, u);
    compass(p, QPointF(s.width() * 0.87, s.height() * 0.3), 18 * u);
    ocean(p, QPointF(s.width() * 0.86, s.height() * 0.45), 12 * u);
    credit(p, s, u);
}

void regionMap(QPainter& p, QSizeF s, Rng& rng, const std::vector<StateOutline>& states,
               const Region& region)
{
    const double u = Scenes::reduction(s.toSize(), mapBox);
    parchment(p, s, rng, u);
    const QRectF room = inside(s, u);
    const QRectF area(room.left() + 4 * u, room.top() + titleSize * u * 2.2, room.width() - 8 * u,
                      room.bottom() - room.top() - titleSize * u * 3.4);
    QRectF box = boxOf(states, region.codes);
    box.adjust(-box.width() * 0.06, -box.height() * 0.06, box.width() * 0.06, box.height() * 0.06);
    // Room at sea for the names that stand there.
    const double reach = calloutReach(states, region.codes, true, u);
    if (reach > 0)
        box.setRight(box.right() + reach / frame(box, area).scale);
    const Frame f = frame(box, area);
    p.save();
    p.setClipRect(room);
    drawStates(p, states, f, region.name, true, u, room);
    p.restore();
    title(p, s, QStringLiteral("Região ") + region.name, u);
    QPainterPath land;
    for (const StateOutline& state : states)
        land.addPath(f.toImage.map(state.shape));
    const double r = 16 * u;
    const QRectF titleBox(0, 0, s.width(), titleSize * u * 2.2 + 12 * u);
    const QRectF creditBox(room.left(), room.bottom() - creditSize * u * 2, room.width(),
                           creditSize * u * 2);
    compass(p, compassPlace(land, room, r, {titleBox, creditBox}), r);
    credit(p, s, u);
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
