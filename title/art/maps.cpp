#include "scenes.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>

using namespace ArtKit;

namespace Scenes {

namespace {

struct LonLat {
    double lon, lat;
};

// A rough outline of the country, clockwise from the north-west: enough for a sample map.
const std::vector<LonLat> outline{
    {-69.9, 1.1},   {-67.1, 1.2},   {-66.0, 0.8},   {-64.0, 1.6},   {-63.4, 2.2},   {-64.2, 4.0},
    {-62.8, 4.0},   {-60.7, 5.2},   {-60.0, 4.4},   {-59.6, 2.0},   {-58.0, 1.5},   {-56.0, 1.9},
    {-54.0, 2.2},   {-52.5, 2.4},   {-51.6, 4.2},   {-51.1, 4.3},   {-50.0, 1.8},   {-50.0, 0.0},
    {-48.5, -0.8},  {-47.0, -0.6},  {-44.5, -2.5},  {-41.0, -2.9},  {-38.5, -3.7},  {-37.0, -4.9},
    {-35.2, -5.5},  {-34.8, -7.1},  {-35.0, -9.0},  {-37.0, -11.0}, {-38.5, -13.0}, {-39.0, -15.0},
    {-39.2, -17.7}, {-40.2, -20.3}, {-41.0, -22.0}, {-42.0, -23.0}, {-43.2, -22.9}, {-45.0, -23.6},
    {-46.3, -24.0}, {-48.0, -25.3}, {-48.6, -26.5}, {-48.6, -28.3}, {-49.7, -29.3}, {-51.0, -31.0},
    {-52.1, -32.2}, {-53.4, -33.7}, {-53.5, -32.5}, {-55.5, -30.9}, {-57.6, -30.2}, {-56.0, -28.5},
    {-55.0, -27.2}, {-53.8, -27.1}, {-54.6, -25.6}, {-54.3, -24.0}, {-55.6, -22.6}, {-57.9, -22.1},
    {-58.1, -19.8}, {-57.5, -18.2}, {-58.4, -16.3}, {-60.2, -16.2}, {-60.0, -13.6}, {-61.8, -13.5},
    {-65.3, -10.9}, {-66.7, -9.9},  {-69.6, -11.0}, {-70.6, -9.5},  {-72.5, -9.5},  {-73.9, -7.5},
    {-73.0, -5.2},  {-69.9, -4.2},  {-69.4, -1.2},
};

struct Region {
    QString name;
    QColor colour;
    std::vector<LonLat> area; // a generous polygon; the outline cuts it to the coast
};

const std::vector<Region> regions{
    {QStringLiteral("Norte"), {120, 170, 100}, {{-80, 10}, {-30, 10}, {-30, -60}, {-80, -60}}},
    {QStringLiteral("Nordeste"),
     {236, 196, 100},
     {{-46.0, 1},
      {-46.2, -1.2},
      {-47.8, -5.3},
      {-47.5, -7.0},
      {-45.8, -10.0},
      {-46.0, -15.0},
      {-44.0, -14.3},
      {-41.0, -15.5},
      {-39.5, -17.9},
      {-30, -18},
      {-30, 1}}},
    {QStringLiteral("Centro-Oeste"),
     {226, 150, 96},
     {{-61.6, -7.4},
      {-58.0, -7.3},
      {-50.2, -9.8},
      {-50.5, -12.8},
      {-46.0, -13.0},
      {-46.0, -15.0},
      {-47.5, -16.0},
      {-51.0, -19.0},
      {-51.0, -20.0},
      {-53.0, -22.5},
      {-60, -24},
      {-62, -16},
      {-60.0, -13.5},
      {-60.5, -11}}},
    {QStringLiteral("Sudeste"),
     {210, 120, 120},
     {{-53.0, -22.5},
      {-51.0, -20.0},
      {-51.0, -19.0},
      {-47.5, -16.0},
      {-46.0, -15.0},
      {-44.0, -14.3},
      {-41.0, -15.5},
      {-39.5, -17.9},
      {-30, -18},
      {-30, -30},
      {-48, -25.2},
      {-50.0, -23.0}}},
    {QStringLiteral("Sul"),
     {150, 160, 210},
     {{-60, -22.5},
      {-53.0, -22.5},
      {-50.0, -23.0},
      {-48, -25.2},
      {-30, -30},
      {-40, -40},
      {-60, -40}}},
};

struct Place {
    QString name;
    LonLat at;
};

const std::vector<Place> states{
    {"AC", {-70.5, -9.2}},  {"AM", {-64.5, -4.0}},  {"RR", {-61.3, 2.0}},   {"PA", {-52.5, -4.0}},
    {"AP", {-51.8, 1.4}},   {"RO", {-62.8, -10.8}}, {"TO", {-48.3, -10.2}}, {"MA", {-45.3, -5.0}},
    {"PI", {-42.8, -7.5}},  {"CE", {-39.5, -5.2}},  {"RN", {-36.4, -5.9}},  {"PB", {-36.4, -7.2}},
    {"PE", {-37.9, -8.4}},  {"AL", {-36.4, -9.6}},  {"SE", {-37.4, -10.7}}, {"BA", {-41.7, -12.5}},
    {"MT", {-55.9, -12.9}}, {"GO", {-49.6, -16.2}}, {"DF", {-47.3, -15.2}}, {"MS", {-54.6, -20.5}},
    {"MG", {-44.6, -18.5}}, {"ES", {-40.6, -19.6}}, {"RJ", {-42.7, -22.2}}, {"SP", {-48.6, -22.2}},
    {"PR", {-51.6, -24.6}}, {"SC", {-50.3, -27.3}}, {"RS", {-53.3, -29.8}},
};

const std::vector<Place> capitals{
    {QStringLiteral("Manaus"), {-60.0, -3.1}},
    {QStringLiteral("Belém"), {-48.5, -1.45}},
    {QStringLiteral("Fortaleza"), {-38.5, -3.7}},
    {QStringLiteral("Recife"), {-34.9, -8.05}},
    {QStringLiteral("Salvador"), {-38.5, -12.97}},
    {QStringLiteral("Belo Horizonte"), {-43.9, -19.9}},
    {QStringLiteral("Rio de Janeiro"), {-43.2, -22.9}},
    {QStringLiteral("São Paulo"), {-46.6, -23.55}},
    {QStringLiteral("Curitiba"), {-49.3, -25.4}},
    {QStringLiteral("Porto Alegre"), {-51.2, -30.0}},
    {QStringLiteral("Cuiabá"), {-56.1, -15.6}},
    {QStringLiteral("Goiânia"), {-49.25, -16.7}},
    {QStringLiteral("Porto Velho"), {-63.9, -8.76}},
    {QStringLiteral("Campo Grande"), {-54.6, -20.4}},
    {QStringLiteral("São Luís"), {-44.3, -2.53}},
    {QStringLiteral("Teresina"), {-42.8, -5.09}},
};

struct River {
    QString name;
    std::vector<LonLat> course;
    LonLat label;
};

const std::vector<River> rivers{
    {QStringLiteral("Rio Amazonas"),
     {{-73.0, -4.3},
      {-70, -4.0},
      {-67, -3.3},
      {-64, -3.6},
      {-60, -3.2},
      {-58, -3.1},
      {-56, -2.4},
      {-54.7, -2.4},
      {-52, -1.6},
      {-50, -0.3}},
     {-62.5, -2.6}},
    {QStringLiteral("Rio Negro"),
     {{-67.0, 1.0}, {-65.0, -0.5}, {-62.5, -1.5}, {-60.0, -3.1}},
     {-66.5, 0.3}},
    {QStringLiteral("Rio Madeira"),
     {{-65.3, -10.8}, {-63.9, -8.8}, {-61.5, -6.5}, {-59.5, -4.5}, {-58.8, -3.4}},
     {-64.8, -7.8}},
    {QStringLiteral("Rio Tocantins"),
     {{-49.0, -15.5}, {-48.3, -12.0}, {-48.3, -8.0}, {-49.0, -5.2}, {-49.5, -1.8}},
     {-47.6, -8.0}},
    {QStringLiteral("Rio São Francisco"),
     {{-46.3, -20.2},
      {-45.0, -18.0},
      {-44.5, -16.0},
      {-43.5, -13.5},
      {-42.5, -11.0},
      {-40.5, -9.4},
      {-38.5, -9.5},
      {-36.4, -10.5}},
     {-43.2, -12.6}},
    {QStringLiteral("Rio Paraná"),
     {{-51.0, -20.0}, {-52.5, -22.0}, {-54.0, -24.0}, {-54.6, -25.6}},
     {-53.3, -22.4}},
    {QStringLiteral("Rio Paraguai"),
     {{-57.5, -16.0}, {-57.6, -18.5}, {-57.9, -21.0}, {-57.9, -22.1}},
     {-57.3, -18.0}},
};

// Plate carrée around the country, scaled to fit the box with its aspect kept.
class Projection {
public:
    Projection(QRectF box, double lon0, double lon1, double lat0, double lat1)
    {
        const double k = std::cos(12.0 * 3.14159265 / 180);
        scale = std::min(box.width() / ((lon1 - lon0) * k), box.height() / (lat1 - lat0));
        kx = scale * k;
        origin = QPointF(box.center().x() - (lon0 + lon1) / 2 * kx,
                         box.center().y() + (lat0 + lat1) / 2 * scale);
    }
    QPointF operator()(LonLat g) const { return origin + QPointF(g.lon * kx, -g.lat * scale); }
    QPainterPath polygon(const std::vector<LonLat>& points) const
    {
        QPainterPath path((*this)(points.front()));
        for (const LonLat& g : points)
            path.lineTo((*this)(g));
        path.closeSubpath();
        return path;
    }
    QPainterPath line(const std::vector<LonLat>& points) const
    {
        QPainterPath path((*this)(points.front()));
        for (size_t i = 1; i + 1 < points.size(); ++i)
            path.quadTo((*this)(points[i]), ((*this)(points[i]) + (*this)(points[i + 1])) / 2);
        path.lineTo((*this)(points.back()));
        return path;
    }
    double scale = 1, kx = 1;
    QPointF origin;
};

const QColor inkBrown(70, 50, 30);
const QColor seaBlue(120, 160, 200);
const QString serif = QStringLiteral("Liberation Serif");
const QString sans = QStringLiteral("Liberation Sans");

void parchment(QPainter& p, QSizeF s, Rng& rng)
{
    QImage sheet(s.toSize(), QImage::Format_RGB32);
    paintPaper(sheet, QColor(238, 228, 200), 0.06, rng);
    p.drawImage(0, 0, sheet);
    p.setPen(QPen(inkBrown, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(8, 8, s.width() - 16, s.height() - 16));
    p.setPen(QPen(inkBrown, 0.8));
    p.drawRect(QRectF(13, 13, s.width() - 26, s.height() - 26));
}

void graticule(QPainter& p, const Projection& proj)
{
    p.setPen(QPen(QColor(120, 100, 70, 90), 0.7, Qt::DashLine));
    for (int lon = -75; lon <= -30; lon += 5)
        p.drawLine(proj({double(lon), 8}), proj({double(lon), -36}));
    for (int lat = 5; lat >= -35; lat -= 5)
        p.drawLine(proj({-76, double(lat)}), proj({-30, double(lat)}));
    p.setPen(QPen(QColor(170, 60, 40, 150), 1.0, Qt::DashLine));
    p.drawLine(proj({-76, 0}), proj({-30, 0}));
    p.drawLine(proj({-76, -23.44}), proj({-30, -23.44}));
    p.setFont(font(serif, 11, false, true));
    p.setPen(QColor(170, 60, 40));
    p.drawText(proj({-75.5, 0.4}), QStringLiteral("Equador"));
    p.drawText(proj({-75.5, -23.0}), QStringLiteral("Trópico de Capricórnio"));
}

// Water-lining along the coast, as on old charts.
void coastLines(QPainter& p, const QPainterPath& country)
{
    for (int i = 4; i >= 1; --i) {
        QColor c = seaBlue;
        c.setAlpha(40 + 30 * (4 - i));
        p.setPen(QPen(c, 1.0));
        p.setBrush(Qt::NoBrush);
        QPainterPathStroker stroker;
        stroker.setWidth(i * 6);
        p.drawPath(stroker.createStroke(country).united(country).simplified());
    }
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

void ocean(QPainter& p, const Projection& proj, double size)
{
    QFont f = font(serif, int(size), false, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, size * 0.25);
    label(p, proj({-31.5, -17}), QStringLiteral("Oceano"), f, QColor(60, 100, 150));
    label(p, proj({-31.5, -19.5}), QStringLiteral("Atlântico"), f, QColor(60, 100, 150));
}

} // namespace

void mapRegions(QPainter& p, QSizeF s, Rng& rng)
{
    parchment(p, s, rng);
    const Projection proj(QRectF(30, 70, s.width() * 0.7, s.height() - 100), -74.5, -33.5, -34.5,
                          5.8);
    graticule(p, proj);
    const QPainterPath country = proj.polygon(outline);
    coastLines(p, country);
    for (const Region& r : regions) {
        p.setPen(Qt::NoPen);
        p.setBrush(r.colour);
        p.drawPath(country.intersected(proj.polygon(r.area)));
    }
    p.setPen(QPen(inkBrown, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(country);
    const QFont stateFont = font(sans, 11, true);
    for (const Place& st : states)
        label(p, proj(st.at), st.name, stateFont, QColor(60, 40, 30));
    ocean(p, proj, 16);
    title(p, s, QStringLiteral("Brasil — Divisão Regional"), 22);
    // Legend.
    const double lx = s.width() * 0.76, ly = s.height() * 0.52;
    p.setFont(font(serif, 15, true));
    p.setPen(inkBrown);
    p.drawText(QPointF(lx, ly), QStringLiteral("Regiões"));
    p.setFont(font(serif, 14));
    for (size_t i = 0; i < regions.size(); ++i) {
        const QRectF sw(lx, ly + 12 + i * 26, 22, 16);
        p.setPen(QPen(inkBrown, 0.8));
        p.setBrush(regions[i].colour);
        p.drawRect(sw);
        p.drawText(QPointF(sw.right() + 8, sw.bottom() - 2), regions[i].name);
    }
    compass(p, QPointF(s.width() * 0.86, s.height() * 0.24), 34);
}

void mapCapitals(QPainter& p, QSizeF s, Rng& rng)
{
    parchment(p, s, rng);
    const Projection proj(QRectF(30, 110, s.width() - 60, s.height() * 0.72), -74.5, -33.5, -34.5,
                          5.8);
    graticule(p, proj);
    const QPainterPath country = proj.polygon(outline);
    coastLines(p, country);
    p.setPen(QPen(inkBrown, 1.4));
    p.setBrush(QColor(214, 224, 170));
    p.drawPath(country);
    const QFont f = font(sans, 12);
    for (const Place& c : capitals) {
        const QPointF at = proj(c.at);
        p.setPen(QPen(QColor(60, 30, 20), 1));
        p.setBrush(QColor(200, 50, 40));
        p.drawEllipse(at, 3.5, 3.5);
        const bool left = c.at.lon > -40 || c.name == QLatin1String("Rio de Janeiro");
        const double w = QFontMetricsF(f).horizontalAdvance(c.name);
        label(p, at + QPointF(left ? -w - 6 : 6, 0), c.name, f, QColor(50, 30, 20),
              Qt::AlignVCenter);
    }
    // The federal capital as a star.
    const QPointF bsb = proj({-47.9, -15.8});
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double a = i * 3.14159265 / 5 - 3.14159265 / 2;
        const QPointF pt = bsb + QPointF(std::cos(a), std::sin(a)) * (i % 2 ? 3.5 : 8.5);
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(60, 30, 20), 1));
    p.setBrush(QColor(230, 180, 40));
    p.drawPath(star);
    label(p, bsb + QPointF(10, 0), QStringLiteral("Brasília"), font(sans, 14, true),
          QColor(50, 30, 20), Qt::AlignVCenter);
    ocean(p, proj, 15);
    title(p, s, QStringLiteral("Brasil — Capitais"), 30);
    // Legend under the map.
    const double ly = s.height() - 80;
    p.setFont(font(serif, 14));
    p.setPen(inkBrown);
    p.setBrush(QColor(200, 50, 40));
    p.drawEllipse(QPointF(60, ly), 4, 4);
    p.drawText(QPointF(72, ly + 5), QStringLiteral("Capital de estado"));
    p.setBrush(QColor(230, 180, 40));
    p.drawPath(star.translated(QPointF(260, ly) - bsb));
    p.drawText(QPointF(274, ly + 5), QStringLiteral("Capital federal"));
    compass(p, QPointF(s.width() - 70, s.height() - 70), 28);
}

void mapRivers(QPainter& p, QSizeF s, Rng& rng)
{
    parchment(p, s, rng);
    const Projection proj(QRectF(30, 60, s.width() - 60, s.height() - 80), -74.5, -33.5, -34.5,
                          5.8);
    graticule(p, proj);
    const QPainterPath country = proj.polygon(outline);
    coastLines(p, country);
    p.setPen(QPen(inkBrown, 1.3));
    QLinearGradient relief(0, proj({0, 5}).y(), 0, proj({0, -34}).y());
    relief.setColorAt(0, QColor(140, 180, 110));
    relief.setColorAt(0.5, QColor(200, 200, 130));
    relief.setColorAt(1, QColor(170, 190, 120));
    p.setBrush(relief);
    p.drawPath(country);
    const QFont f = font(serif, 11, false, true);
    for (const River& r : rivers) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 90, 170), r.name == QLatin1String("Rio Amazonas") ? 3.0 : 2.0,
                      Qt::SolidLine, Qt::RoundCap));
        p.drawPath(proj.line(r.course));
        label(p, proj(r.label), r.name, f, QColor(30, 60, 130));
    }
    ocean(p, proj, 13);
    title(p, s, QStringLiteral("Brasil — Principais Rios"), 20);
    compass(p, QPointF(s.width() - 80, s.height() * 0.3), 26);
}

} // namespace Scenes
