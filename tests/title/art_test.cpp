#include "title/art/art_writer.h"
#include "media/art_resources.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

TEST(TitleArt, EveryPieceHasItsSizeAndKind)
{
    const struct {
        const char* name;
        QSize size;
        bool transparent;
    } pieces[] = {
        {"fundo", {640, 480}, false},
        {"conheca", {400, 480}, false},
        {"button_wallpaper", {115, 24}, false},
        {"button_copiar", {115, 24}, false},
        {"button_imprimir", {115, 24}, false},
        {"button_ouvir", {115, 24}, false},
        {"button_parar", {115, 24}, false},
        {"button_autor", {115, 24}, false},
        {"mao", {32, 32}, true},
        {"icon", {32, 32}, true},
    };
    for (const auto& piece : pieces) {
        const QImage art = ArtResources::image(QString::fromLatin1(piece.name));
        ASSERT_FALSE(art.isNull()) << piece.name;
        EXPECT_EQ(art.size(), piece.size) << piece.name;
        EXPECT_EQ(art.hasAlphaChannel(), piece.transparent) << piece.name;
    }
    EXPECT_TRUE(ArtResources::image(QStringLiteral("nothing")).isNull());
}

TEST(TitleArt, HandCursorPointsWithTheFingertipAtItsHotSpot)
{
    const QImage hand = ArtResources::image(QStringLiteral("mao"));
    // The fingertip (6, 0) is the outline, black and opaque; the corners are transparent.
    EXPECT_EQ(hand.pixelColor(6, 0), QColor(Qt::black));
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(31, 31)})
        EXPECT_EQ(hand.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
    // Black outline and white fill only, as a two-colour cursor.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QColor pixel = hand.pixelColor(x, y);
            if (pixel.alpha() != 0) {
                EXPECT_TRUE(pixel == QColor(Qt::black) || pixel == QColor(Qt::white))
                    << x << "," << y;
            }
        }
    }
}
