#include "tests/e2e/program_run.h"
#include "tests/e2e/x_test_windows.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QColor fill(200, 40, 40);

// The explore view's first picture, of the given size, in the real program: shown full screen
// and made the wallpaper, with and without a desktop panel that keeps a strip of the screen.
class ViewerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
        screen = ProgramRun::screenshot().size();
        ASSERT_FALSE(screen.isEmpty());
        data.writeCatalog(
            QString::fromUtf8("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Encontro das águas\n"
                              "figura1=am01.jpg\n"));
    }

    void start(QSize picture)
    {
        data.writeFile("imagens/am01.jpg",
                       makeJpeg(framedPicture(picture, fill, fill), JpegKind::Baseline, 95));
        program = std::make_unique<ProgramRun>(data, runtime.path());
        // The wallpaper goes to a desktop of the test's own.
        program->setEnvironment("XDG_DATA_HOME", dataHome.path());
        program->setEnvironment("XDG_CONFIG_HOME", configHome.path());
        program->setEnvironment("GSETTINGS_BACKEND", "keyfile");
        program->setEnvironment("XDG_CURRENT_DESKTOP", "GNOME");
        program->start();
        ASSERT_TRUE(program->waitForArt());
        panel = program->panel();
        ProgramRun::click(panel + QPoint(14 + 60, 133 + 14)); // Conheça o Brasil
        ASSERT_TRUE(ProgramRun::waitForPixel(box() + QPoint(193, 172), fill));
    }
    QPoint box() const { return panel + QPoint(240 + 5, 88); }

    // Opens the viewer and checks that the picture lies fitted to the whole screen, centred on
    // black, then closes it with a click.
    void expectFullScreen(QSize fitted)
    {
        ProgramRun::click(box() + QPoint(193, 172));
        const QRect picture(
            QPoint((screen.width() - fitted.width()) / 2, (screen.height() - fitted.height()) / 2),
            fitted);
        ASSERT_TRUE(ProgramRun::waitForPixel(picture.topLeft() + QPoint(1, 1), fill));
        ASSERT_TRUE(ProgramRun::waitForPixel(picture.bottomRight() - QPoint(1, 1), fill));
        const QImage shown = ProgramRun::screenshot();
        for (const QPoint corner :
             {picture.topLeft(), picture.topRight(), picture.bottomLeft(), picture.bottomRight()})
            EXPECT_TRUE(near(shown.pixelColor(corner), fill)) << corner.x() << "," << corner.y();
        const QRect outside = picture.adjusted(-1, -1, 1, 1);
        for (const QPoint beyond : {QPoint(outside.left(), picture.center().y()),
                                    QPoint(outside.right(), picture.center().y()),
                                    QPoint(picture.center().x(), outside.top()),
                                    QPoint(picture.center().x(), outside.bottom())})
            if (QRect(QPoint(0, 0), screen).contains(beyond)) {
                EXPECT_EQ(shown.pixelColor(beyond), QColor(Qt::black))
                    << beyond.x() << "," << beyond.y();
            }
        bool covers = false;
        for (const qulonglong window : program->visibleWindows())
            covers |= ProgramRun::windowGeometry(window) == QRect(QPoint(0, 0), screen);
        EXPECT_TRUE(covers) << "a window of the program has the screen's place and size";

        ProgramRun::click(picture.center());
        ASSERT_TRUE(ProgramRun::waitForPixel(box() + QPoint(193, 172), fill));
        ASSERT_TRUE(ProgramRun::waitForPixel(QPoint(screen.width() / 2, 2), Qt::black))
            << "the viewer has closed";
    }

    // The size of the wallpaper file that the Papel de Parede button writes.
    QSize wallpaperSize()
    {
        return program->wallpaperSize(dataHome.filePath("quintaral/Quintaral.bmp"),
                                      panel + QPoint(240 + 7 + 50, 440 + 12));
    }

    // The largest size of picture's aspect that the screen holds, rounded as the fit does.
    QSize screenFit(QSize picture) const { return picture.scaled(screen, Qt::KeepAspectRatio); }

    TempDataFolder data;
    QTemporaryDir runtime;
    QTemporaryDir dataHome;
    QTemporaryDir configHome;
    QSize screen;
    QPoint panel;
    std::unique_ptr<ProgramRun> program;
};

} // namespace

TEST_F(ViewerEndToEnd, SquarePictureFitsTheScreenOnEveryShowingAndInTheWallpaper)
{
    start({100, 100});
    const QSize fitted = screenFit({100, 100});
    expectFullScreen(fitted);
    expectFullScreen(fitted);
    EXPECT_EQ(wallpaperSize(), fitted);
}

TEST_F(ViewerEndToEnd, PictureOfTheScreensAspectFillsTheViewer)
{
    start(screen / 4);
    expectFullScreen(screen);
    EXPECT_EQ(wallpaperSize(), screen);
}

// A panel keeps a strip of the screen: the main window is maximised beside it, but the viewer
// and every fit to it take the whole screen.
TEST_F(ViewerEndToEnd, ViewerCoversTheWholeScreenBesideADesktopPanel)
{
    PanelStrip strip(40);
    ASSERT_TRUE(strip.reserved());
    start({100, 100});
    EXPECT_EQ(ProgramRun::windowGeometry(program->waitForWindow()),
              QRect(0, 40, screen.width(), screen.height() - 40))
        << "the main window keeps to the work area";
    const QSize fitted = screenFit({100, 100});
    expectFullScreen(fitted);
    expectFullScreen(fitted);
    EXPECT_EQ(wallpaperSize(), fitted);
    expectFullScreen(fitted);

    // So does a picture of the screen's aspect.
    program.reset();
    start(screen / 4);
    expectFullScreen(screen);
}
