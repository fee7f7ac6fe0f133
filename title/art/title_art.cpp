#include "title/art/title_art.h"

#include "title/art/art_kit.h"
#include "title/art/engraving.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

using namespace ArtKit;

namespace TitleArt {

namespace {

const QColor green(22, 64, 38);
const QColor greenLight(40, 98, 58);
const QColor gold(226, 184, 72);
const QColor goldDark(150, 108, 30);
const QColor cream(246, 236, 206);
const QString serif = QStringLiteral("Liberation Serif");
const QString sans = QStringLiteral("Liberation Sans");

// The drawn captions sit under the program's hot spots; the rectangles must match them.
struct Caption {
    QString text;
    QRect hotSpot;
};
const std::array<Caption, 5> captions{{
    {QStringLiteral("Conheça o Brasil"), {14, 133, 168, 28}},
    {QStringLiteral("Documentos Históricos"), {14, 187, 211, 28}},
    {QStringLiteral("Referência Histórica"), {14, 240, 195, 28}},
    {QStringLiteral("Créditos"), {14, 295, 99, 28}},
    {QStringLiteral("Sair"), {14, 349, 170, 28}},
}};
const QRect logoSpot(10, 405, 170, 52);
constexpr int bulletSize = 18;
constexpr int bulletGap = 8;

QLinearGradient goldGradient(double top, double bottom)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, QColor(255, 236, 160));
    g.setColorAt(0.45, gold);
    g.setColorAt(1, goldDark);
    return g;
}

void drawBullet(QPainter& p, QPointF centre)
{
    const double r = bulletSize / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(centre + QPointF(1.2, 1.6), r, r);
    QRadialGradient sphere(centre - QPointF(r * 0.35, r * 0.4), r * 1.4);
    sphere.setColorAt(0, QColor(255, 246, 200));
    sphere.setColorAt(0.35, gold);
    sphere.setColorAt(1, goldDark.darker(140));
    p.setBrush(sphere);
    p.setPen(QPen(QColor(70, 45, 10), 0.8));
    p.drawEllipse(centre, r, r);
    // A small blue globe in the gold, echoing the flag.
    QRadialGradient globe(centre - QPointF(1.5, 1.5), r * 0.6);
    globe.setColorAt(0, QColor(90, 130, 210));
    globe.setColorAt(1, QColor(18, 38, 110));
    p.setBrush(globe);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, r * 0.42, r * 0.42);
}

// A compass star in a gold ring: the maker's emblem.
void drawEmblem(QPainter& p, QPointF centre, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(centre + QPointF(1.2, 1.5), r, r);
    p.setBrush(goldGradient(centre.y() - r, centre.y() + r));
    p.drawEllipse(centre, r, r);
    p.setBrush(green);
    p.drawEllipse(centre, r * 0.8, r * 0.8);
    QPainterPath star;
    for (int i = 0; i < 16; ++i) {
        const double a = i * 3.14159265 / 8 - 3.14159265 / 2;
        const double rr = (i % 4 == 0) ? r * 0.74 : (i % 2 == 0 ? r * 0.42 : r * 0.17);
        const QPointF pt = centre + QPointF(std::cos(a), std::sin(a)) * rr;
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.setBrush(goldGradient(centre.y() - r, centre.y() + r));
    p.setPen(QPen(goldDark.darker(130), 0.6));
    p.drawPath(star);
    p.setBrush(cream);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, r * 0.1, r * 0.1);
}

void drawShadowedText(QPainter& p, const QRectF& box, int flags, const QString& text,
                      const QBrush& face)
{
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(box.translated(1.2, 1.4), flags, text);
    p.setPen(QPen(face, 1));
    p.drawText(box, flags, text);
}

// Lettering with a gradient face needs a path: drawText fills with a flat pen.
void drawGoldLettering(QPainter& p, QPointF baseline, const QFont& f, const QString& text)
{
    QPainterPath path;
    path.addText(baseline, f, text);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPath(path.translated(1.8, 2.2));
    const QRectF box = path.boundingRect();
    p.setBrush(goldGradient(box.top(), box.bottom()));
    p.setPen(QPen(QColor(90, 60, 10), 0.7));
    p.drawPath(path);
}

void drawOrnamentRule(QPainter& p, double x0, double x1, double y)
{
    p.setPen(QPen(gold, 1.0));
    const double mid = (x0 + x1) / 2;
    p.drawLine(QPointF(x0, y), QPointF(mid - 8, y));
    p.drawLine(QPointF(mid + 8, y), QPointF(x1, y));
    p.setBrush(gold);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({{mid - 6, y}, {mid, y - 4}, {mid + 6, y}, {mid, y + 4}}));
    p.drawEllipse(QPointF(x0, y), 1.6, 1.6);
    p.drawEllipse(QPointF(x1, y), 1.6, 1.6);
}

} // namespace

QImage background(const QImage& plateImage)
{
    Rng rng(QStringLiteral("fundo"));
    QImage image(640, 480, QImage::Format_RGB32);
    // Green baize with a faint texture under the menu, lighter toward the middle.
    paintPaper(image, green, 0.12, rng);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glow(QPointF(110, 240), 300);
        glow.setColorAt(0, QColor(greenLight.red(), greenLight.green(), greenLight.blue(), 110));
        glow.setColorAt(1, QColor(0, 0, 0, 60));
        p.fillRect(QRect(0, 0, 240, 480), glow);
        p.drawImage(240, 0, plateImage);

        // Gold frame around the menu column and the seam to the plate.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(gold, 1.5));
        p.drawRect(QRectF(4.5, 4.5, 231, 471));
        p.setPen(QPen(goldDark, 0.8));
        p.drawRect(QRectF(7.5, 7.5, 225, 465));
        p.fillRect(QRect(236, 0, 4, 480), goldGradient(0, 480));
        p.fillRect(QRect(239, 0, 1, 480), QColor(60, 40, 10));

        // Title lettering.
        const int titleSize =
            fitPixelSize(serif, true, false, {QStringLiteral("Quintaral")}, {200}, 50);
        const QFont titleFont = font(serif, titleSize, true);
        const double titleWidth =
            QFontMetricsF(titleFont).horizontalAdvance(QStringLiteral("Quintaral"));
        drawGoldLettering(p, QPointF((240 - titleWidth) / 2, 62), titleFont,
                          QStringLiteral("Quintaral"));
        drawOrnamentRule(p, 30, 210, 76);
        p.setFont(font(serif, 15, true));
        QFont spaced = font(serif, 14, true);
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        p.setFont(spaced);
        drawShadowedText(p, QRectF(8, 82, 224, 20), Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("BRASIL"), gold);
        p.setFont(font(serif, 13, false, true));
        drawShadowedText(p, QRectF(8, 101, 224, 18), Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("Imagens, Documentos e História"), cream);

        // The menu: one size for every caption, the largest that fits each hot spot.
        std::vector<QString> texts;
        std::vector<double> widths;
        for (const Caption& c : captions) {
            texts.push_back(c.text);
            widths.push_back(c.hotSpot.width() - bulletSize - bulletGap - 6);
        }
        const int captionSize = fitPixelSize(serif, true, false, texts, widths, 20);
        p.setFont(font(serif, captionSize, true));
        for (const Caption& c : captions) {
            const QRectF spot = c.hotSpot;
            drawBullet(p, QPointF(spot.left() + 2 + bulletSize / 2.0, spot.center().y() + 0.5));
            const QRectF textBox(spot.left() + bulletSize + bulletGap, spot.top(),
                                 spot.width() - bulletSize - bulletGap - 2, spot.height());
            drawShadowedText(p, textBox, Qt::AlignLeft | Qt::AlignVCenter, c.text, cream);
        }
        drawOrnamentRule(p, 30, 210, 392);

        // The maker's logo and the production credit.
        drawEmblem(p, QPointF(logoSpot.left() + 20, logoSpot.top() + 18), 16);
        drawGoldLettering(p, QPointF(logoSpot.left() + 44, logoSpot.top() + 28),
                          font(sans, 24, true), QStringLiteral("Orvani"));
        p.setFont(font(sans, 10, false, true));
        drawShadowedText(
            p, QRectF(logoSpot.left() + 2, logoSpot.top() + 38, logoSpot.width() - 4, 13),
            Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Produção: Orvani Multimídia"), cream);
    }
    return image;
}

QImage pictureButton(const QString& label)
{
    QImage image(115, 24, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 24);
    face.setColorAt(0, QColor(250, 232, 160));
    face.setColorAt(0.5, gold);
    face.setColorAt(1, QColor(196, 148, 48));
    p.fillRect(image.rect(), face);
    // Raised bevel: light top and left, dark bottom and right, black outer edge.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 250, 225));
    p.drawLine(1, 1, 113, 1);
    p.drawLine(1, 1, 1, 22);
    p.setPen(QColor(120, 82, 20));
    p.drawLine(1, 22, 113, 22);
    p.drawLine(113, 1, 113, 22);
    p.setPen(QColor(40, 26, 8));
    p.drawRect(0, 0, 114, 23);
    p.setRenderHint(QPainter::Antialiasing);
    const int size = fitPixelSize(sans, true, false, {label}, {104}, 13);
    p.setFont(font(sans, size, true));
    p.setPen(QColor(255, 246, 210, 160));
    p.drawText(QRectF(0, 1, 115, 23), Qt::AlignCenter, label);
    p.setPen(QColor(52, 34, 10));
    p.drawText(QRectF(0, 0, 115, 23), Qt::AlignCenter, label);
    return image;
}

QImage handCursor()
{
    // Drawn pixel by pixel: a two-colour cursor must be crisp. X ink, o white, . clear.
    static const char* const rows[] = {
        ".....XXX............", "....XoooX...........", "....XoooX...........",
        "....XoooX...........", "....XoooX...........", "....XoooX...........",
        "....XoooX...........", "....XoooXXXX........", "....XoooXoooXXXX....",
        "....XoooXoooXoooX...", "....XoooXoooXoooXXX.", "....XoooXoooXoooXooX",
        ".XX.XoooXoooXoooXooX", "XooXXoooXoooXoooXooX", "XoooXoooXoooXoooXooX",
        "XooooXoooooooooooooX", ".XoooooooooooooooooX", "..XooooooooooooooooX",
        "...XoooooooooooooooX", "....XooooooooooooooX", "....XoooooooooooooX.",
        ".....XooooooooooooX.", ".....XooooooooooooX.", ".....XXXXXXXXXXXXXX.",
    };
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; row[x]; ++x) {
            if (row[x] == 'X')
                image.setPixel(x, y, qRgba(0, 0, 0, 255));
            else if (row[x] == 'o')
                image.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
        ++y;
    }
    return image;
}

QImage icon(int size)
{
    // Drawn large and scaled down, so the small icon keeps smooth edges.
    const int big = 256;
    QImage image(big, big, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient field(0, 0, 0, big);
        field.setColorAt(0, greenLight);
        field.setColorAt(1, green);
        p.setBrush(field);
        p.setPen(QPen(goldDark, 8));
        p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
        p.setBrush(goldGradient(30, 226));
        p.setPen(QPen(QColor(110, 75, 10), 4));
        p.drawPolygon(QPolygonF({{128, 30}, {232, 128}, {128, 226}, {24, 128}}));
        QRadialGradient globe(QPointF(110, 108), 80);
        globe.setColorAt(0, QColor(80, 120, 210));
        globe.setColorAt(1, QColor(14, 32, 100));
        p.setBrush(globe);
        p.setPen(QPen(QColor(10, 20, 60), 3));
        p.drawEllipse(QPointF(128, 128), 58, 58);
        // The Q: a white band across the globe that ends in a tail.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(250, 248, 235), 14, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(92, 92, 72, 72), 200 * 16, 300 * 16);
        p.drawLine(QPointF(140, 142), QPointF(168, 172));
    }
    if (size == big)
        return image;
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace TitleArt
