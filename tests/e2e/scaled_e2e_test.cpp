// The real program under the X server at the desktop's scale (Qt's scale factor): pictures fitted
// to the device pixels of their boxes and of the screen, the hand cursor at the scale, and boxes
// that meet the art without a seam.
#include "media/art_resources.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/x_test_windows.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QColor fill(200, 40, 40);

// The catalogue's state with one picture, and the sections that the documents view's first
// category (the flags) shows one picture from.
const char* const catalogue = "[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Encontro das águas\n"
                              "figura1=am01.jpg\n[Bandeiras]\n1=Bandeira do Império\n"
                              "texto1=Verde e amarela.\nfigura1=imperio.jpg\n";

// The explore view's picture box, the documents view's flag box and the menu's first hot spot,
// in the panel's logical pixels.
const QRect exploreBox(240 + 5, 88, 387, 345);
const QRect flagBox(240 + 80, 152, 217, 145);
const QPoint exploreButton(14 + 60, 133 + 14);
const QPoint documentsButton(14 + 60, 187 + 14);

class ScaledEndToEnd : public ::testing::TestWithParam<qreal> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
        screen = ProgramRun::screenshot().size();
        ASSERT_FALSE(screen.isEmpty());
        data.writeCatalog(QString::fromUtf8(catalogue));
        program = std::make_unique<ProgramRun>(data, runtime.path());
        // The wallpaper goes to a desktop of the test's own.
        program->setEnvironment("XDG_DATA_HOME", dataHome.path());
        program->setEnvironment("XDG_CONFIG_HOME", configHome.path());
        program->setEnvironment("GSETTINGS_BACKEND", "keyfile");
        program->setEnvironment("XDG_CURRENT_DESKTOP", "GNOME");
        program->setScale(GetParam());
        program->start();
        ASSERT_TRUE(program->waitForArt());
        place = program->place();
    }

    QImage writePicture(const QString& name, const QImage& picture)
    {
        return writeJpegPicture(data, QStringLiteral("imagens/") + name, picture);
    }

    // Waits until the screen shows expected in area; the mismatch when it never does.
    ::testing::AssertionResult showsPixelForPixel(const QRect& area, const QImage& expected)
    {
        if (area.size() != expected.size())
            return ::testing::AssertionFailure()
                   << "the area is " << ::testing::PrintToString(area.size()) << ", the picture "
                   << ::testing::PrintToString(expected.size());
        QImage last;
        const QImage shown = ProgramRun::waitForScreen([&](const QImage& screen) {
            last = screen.copy(area).convertToFormat(QImage::Format_RGB32);
            return differences(last, expected).isEmpty();
        });
        if (!shown.isNull())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at " << ::testing::PrintToString(area.topLeft())
                                             << ": " << differences(last, expected).toStdString();
    }

    // The window's device pixels with the art drawn as Qt draws it at the ratio (for 100 %,
    // scaled by the painter), its top left corner at artOrigin of the panel.
    QImage artAsDrawn(const QString& name, QPoint artOrigin) const
    {
        QImage canvas(screen, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        canvas.setDevicePixelRatio(place.ratio);
        QPainter painter(&canvas);
        painter.drawPixmap(QPointF(place.panel + artOrigin), ArtResources::pixmap(name));
        painter.end();
        canvas.setDevicePixelRatio(1);
        return canvas.copy(QRect(-place.window, screen));
    }

    // The box's device rectangle painted whole by its picture of one colour, and the device
    // pixels around it by the art: no row or column between them left to the paper or the
    // window's black, none of the picture spilt onto the art.
    void expectNoSeam(const QRect& box, const QImage& art)
    {
        const QRect device = place.rect(box);
        const QImage shown = ProgramRun::waitForScreen([&](const QImage& screen) {
            return near(screen.pixelColor(device.topLeft()), fill)
                   && near(screen.pixelColor(device.bottomRight()), fill);
        });
        ASSERT_FALSE(shown.isNull())
            << "the picture never showed at " << ::testing::PrintToString(device.topLeft());
        int unpainted = 0;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                unpainted += !near(shown.pixelColor(x, y), fill);
        EXPECT_EQ(unpainted, 0)
            << "pixels of the box's device rectangle not painted by the picture";
        const QRect ring = device.adjusted(-1, -1, 1, 1);
        QStringList unlike;
        for (int y = ring.top(); y <= ring.bottom(); ++y)
            for (int x = ring.left(); x <= ring.right(); ++x) {
                if (device.contains(x, y))
                    continue;
                if (shown.pixel(x, y) != art.pixel(x, y))
                    unlike << QStringLiteral("%1,%2:%3/%4")
                                  .arg(x - device.left())
                                  .arg(y - device.top())
                                  .arg(shown.pixelColor(x, y).name())
                                  .arg(art.pixelColor(x, y).name());
            }
        EXPECT_TRUE(unlike.isEmpty())
            << "around the box, pixels that do not show the art: " << unlike.size() << " from "
            << unlike.mid(0, 8).join(' ').toStdString();
    }

    // The size of the wallpaper file that the Papel de Parede button writes.
    QSize wallpaperSize()
    {
        return program->wallpaperSize(dataHome.filePath("quintaral/Quintaral.bmp"),
                                      place.at({240 + 7 + 50, 440 + 12}));
    }

    TempDataFolder data;
    QTemporaryDir runtime;
    QTemporaryDir dataHome;
    QTemporaryDir configHome;
    QSize screen;
    PanelPlace place;
    std::unique_ptr<ProgramRun> program;
};

std::string percent(const ::testing::TestParamInfo<qreal>& info)
{
    return "At" + std::to_string(qRound(info.param * 100)) + "Percent";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Scales, ScaledEndToEnd, ::testing::Values(1.0, 1.5, 2.0), percent);

// The explore view's box of 387 x 345 logical pixels, centring its picture, and the documents
// view's flag box, which does not, each hold a picture of its device size as it is: nothing
// enlarged, nothing smoothed, not shifted by a pixel.
TEST_P(ScaledEndToEnd, PictureOfTheBoxesDeviceSizeShowsPixelForPixel)
{
    const struct {
        const char* file;
        QRect box;
        QPoint button;
    } views[] = {{"am01.jpg", exploreBox, exploreButton},
                 {"imperio.jpg", flagBox, documentsButton}};
    for (const auto& view : views) {
        const QRect device = place.rect(view.box);
        const QImage source = writePicture(view.file, detailedPicture(device.size()));
        ProgramRun::click(place.at(view.button));
        EXPECT_TRUE(showsPixelForPixel(device, source)) << view.file;
    }
}

// Full screen, a picture of the screen's device size fills it pixel for pixel, and the wallpaper
// is that size too.
TEST_P(ScaledEndToEnd, PictureOfTheScreensDeviceSizeFillsTheViewerPixelForPixel)
{
    const QImage source = writePicture("am01.jpg", detailedPicture(screen));
    const QImage before = ProgramRun::screenshot();
    ProgramRun::click(place.at(exploreButton));
    ASSERT_FALSE(ProgramRun::waitForStillScreen(before).isNull()) << "the explore view showed";
    ProgramRun::click(place.at(exploreBox.center()));
    EXPECT_TRUE(showsPixelForPixel(QRect(QPoint(0, 0), screen), source));
    ProgramRun::click({screen.width() / 2, screen.height() / 2});
    ASSERT_TRUE(program->waitForArt());
    EXPECT_EQ(wallpaperSize(), screen);
}

// Over a hot spot the X server shows the title's hand at the scale: its pixels repeated to
// 32 pixels times the ratio, the finger tip's hot spot moved with them.
TEST_P(ScaledEndToEnd, HandCursorHasTheScaledSize)
{
    const int side = qRound(32 * GetParam());
    ProgramRun::move(place.at(exploreButton));
    QPoint hotSpot;
    QImage cursor;
    ASSERT_TRUE(ProgramRun::waitFor([&] {
        cursor = pointerCursor(&hotSpot);
        return cursor.size() == QSize(side, side);
    })) << "the cursor is "
        << ::testing::PrintToString(cursor.size());
    EXPECT_EQ(hotSpot, QPoint(qRound(6 * GetParam()), 0));
    const QImage hand = ArtResources::image(QStringLiteral("mao"))
                            .scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(differences(cursor, hand), QString());
}

// The boxes meet the art around them without a row or column of paper between them, in the
// explore view and in the documents view.
TEST_P(ScaledEndToEnd, PicturesMeetTheArtWithoutASeam)
{
    // Both views show the same art beneath their controls.
    const QImage art = artAsDrawn(QStringLiteral("conheca"), {240, 0});
    QImage flat(place.rect(exploreBox).size(), QImage::Format_RGB32);
    flat.fill(fill);
    writePicture("am01.jpg", flat);
    ProgramRun::click(place.at(exploreButton));
    expectNoSeam(exploreBox, art);

    flat = QImage(place.rect(flagBox).size(), QImage::Format_RGB32);
    flat.fill(fill);
    writePicture("imperio.jpg", flat);
    ProgramRun::click(place.at(documentsButton));
    expectNoSeam(flagBox, art);
}
