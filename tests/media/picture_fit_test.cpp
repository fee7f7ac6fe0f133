#include "media/picture_fit.h"
#include "controls/picture_load.h"
#include "tests/media/media_test_pictures.h"

#include "base/error.h"
#include "controls/picture_box.h"

#include <QPixmap>
#include <gtest/gtest.h>

#include <set>

namespace {

struct FitCase {
    const char* name;
    QSize picture; // empty: no picture decoded yet
    QSize box;
    bool center;
    QSize fitted; // empty: the fit fails
    QPoint origin;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class FitEdgeCase : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitEdgeCase, FitsDrawsAndKeepsTheWholePicture)
{
    const FitCase& c = GetParam();
    PictureBox box;
    box.resize(c.box);
    box.setCenter(c.center);
    box.setPicture(QPixmap(5, 5)); // the fit must clear what was there

    const QImage source = c.picture.isEmpty() ? QImage() : quarteredPicture(c.picture);
    if (c.fitted.isEmpty()) {
        try {
            fitIntoBox(source, box);
            FAIL() << "the fit succeeded";
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), QStringLiteral("Bitmap image is not valid"));
        }
        EXPECT_FALSE(box.hasPicture());
        return;
    }

    EXPECT_EQ(fittedSize(c.picture, c.box), c.fitted);
    fitIntoBox(source, box);
    ASSERT_TRUE(box.hasPicture());
    EXPECT_EQ(box.picture().size(), c.fitted);
    EXPECT_EQ(box.pictureOrigin(), c.origin);

    const QImage fitted = box.picture().toImage();
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ(QColor(fitted.pixel(quarterCentre(c.fitted, q))), quarterColours[q])
            << "quarter " << q;
    // The corners come from the source's corners: the whole picture is mapped, none cropped.
    const int right = c.fitted.width() - 1, bottom = c.fitted.height() - 1;
    EXPECT_EQ(QColor(fitted.pixel(0, 0)), quarterColours[0]);
    EXPECT_EQ(QColor(fitted.pixel(right, 0)), quarterColours[1]);
    EXPECT_EQ(QColor(fitted.pixel(0, bottom)), quarterColours[2]);
    EXPECT_EQ(QColor(fitted.pixel(right, bottom)), quarterColours[3]);
    if (c.fitted == c.picture) {
        EXPECT_EQ(fitted.convertToFormat(QImage::Format_RGB32),
                  source.convertToFormat(QImage::Format_RGB32));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fit, FitEdgeCase,
    ::testing::Values(
        // 387 / p = 290.25; (345 - 290) div 2 = 27, the extra pixel at the bottom
        FitCase{"LandscapeIntoExplore", {640, 480}, {387, 345}, true, {387, 290}, {0, 27}},
        // 192.5 goes to the even neighbour
        FitCase{"WideIntoHistoricImages", {800, 400}, {385, 257}, true, {385, 192}, {0, 32}},
        // 172.5 goes to 172
        FitCase{"TallIntoExplore", {400, 800}, {387, 345}, true, {172, 345}, {107, 0}},
        // not centred: drawn at the top-left, the right-hand 24 pixels uncovered
        FitCase{"LandscapeIntoFlag", {640, 480}, {217, 145}, false, {193, 145}, {0, 0}},
        // equal aspects: the screen's size, enlarged
        FitCase{"LandscapeOntoScreen", {640, 480}, {1024, 768}, true, {1024, 768}, {0, 0}},
        FitCase{"ExactlyTheBoxSize", {387, 345}, {387, 345}, true, {387, 345}, {0, 0}},
        // 193.5 goes to 194
        FitCase{"SmallPictureEnlarged", {100, 50}, {387, 345}, true, {387, 194}, {0, 75}},
        FitCase{"NoPictureDecodedYet", {}, {387, 345}, true, {}, {}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// Rows and columns are dropped or repeated, never blended; an indexed source goes through
// its palette.
TEST(FitScaling, RepeatsAndDropsPixelsWithoutBlending)
{
    QImage stripes(4, 2, QImage::Format_Indexed8);
    stripes.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            stripes.setPixel(x, y, uint((x + y) % 2));

    PictureBox box;
    box.resize(8, 4); // enlarged twice: each source pixel becomes a 2 x 2 block
    fitIntoBox(stripes, box);
    const QImage enlarged = box.picture().toImage();
    ASSERT_EQ(enlarged.size(), QSize(8, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(enlarged.pixel(x, y), stripes.color((x / 2 + y / 2) % 2) | 0xff000000u)
                << x << "," << y;

    QImage noise(301, 211, QImage::Format_RGB888);
    std::set<QRgb> colours;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            const QRgb colour =
                qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x ^ y) % 256);
            noise.setPixel(x, y, colour);
            colours.insert(colour);
        }
    box.resize(97, 300);
    fitIntoBox(noise, box);
    const QImage reduced = box.picture().toImage();
    ASSERT_EQ(reduced.size(), QSize(97, 68));
    for (int y = 0; y < reduced.height(); ++y)
        for (int x = 0; x < reduced.width(); ++x)
            ASSERT_TRUE(colours.count(reduced.pixel(x, y) | 0xff000000u)) << x << "," << y;
}

} // namespace
