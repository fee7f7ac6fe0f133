#include "media/art_resources.h"
#include "tests/support/jpeg_maker.h"
#include "tests/e2e/program_run.h"
#include "tests/support/qt_printers.h"
#include "tests/support/link_swap.h"
#include "tests/support/real_part.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>

TEST(ExploreEndToEnd, FirstPictureFitsCentredThenFillsTheScreenUntilClicked)
{
    SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
    TempDataFolder data;
    data.writeCatalog(
        QString::fromUtf8("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Encontro das águas\n"
                          "figura1=am01.jpg\n"));
    const QColor fill(200, 40, 40);
    data.writeFile("imagens/am01.jpg",
                   makeJpeg(framedPicture({640, 480}, fill, fill), JpegKind::Baseline, 95));
    QTemporaryDir runtime;
    const QSize screen = ProgramRun::screenshot().size();
    const QPoint panel = ProgramRun::panelOrigin();

    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    const QImage art = ArtResources::image(QStringLiteral("fundo"));

    // 640 x 480 into 387 x 345 gives 387 x 290, drawn 27 pixels below the box's top.
    ProgramRun::click(panel + QPoint(14 + 60, 133 + 14));
    const QPoint box = panel + QPoint(240 + 5, 88);
    ASSERT_TRUE(ProgramRun::waitForPixel(box + QPoint(193, 150), fill));
    QImage shown = ProgramRun::screenshot();
    for (const QPoint inside : {QPoint(0, 27), QPoint(386, 27), QPoint(0, 316), QPoint(386, 316)})
        EXPECT_TRUE(near(shown.pixelColor(box + inside), fill)) << inside.x() << "," << inside.y();
    for (const QPoint outside :
         {QPoint(193, 26), QPoint(193, 317), QPoint(-1, 150), QPoint(387, 150)})
        EXPECT_FALSE(near(shown.pixelColor(box + outside), fill))
            << outside.x() << "," << outside.y();

    // Full screen: the aspects differ, so black bars where the picture does not reach.
    ProgramRun::click(box + QPoint(193, 150));
    const QSize fitted = screen.width() * 3 < screen.height() * 4
                             ? QSize(screen.width(), qRound(screen.width() * 0.75))
                             : QSize(qRound(screen.height() * 4 / 3.0), screen.height());
    const QPoint origin((screen.width() - fitted.width()) / 2,
                        (screen.height() - fitted.height()) / 2);
    ASSERT_TRUE(ProgramRun::waitForPixel(QPoint(2, screen.height() / 2),
                                         origin.x() > 0 ? Qt::black : fill));
    ASSERT_TRUE(ProgramRun::waitForPixel(origin + QPoint(2, 2), fill));
    shown = ProgramRun::screenshot();
    if (origin.y() > 0) {
        EXPECT_EQ(shown.pixelColor(screen.width() / 2, origin.y() - 1), QColor(Qt::black));
        EXPECT_EQ(shown.pixelColor(screen.width() / 2, origin.y() + fitted.height()),
                  QColor(Qt::black));
    }
    EXPECT_TRUE(
        near(shown.pixelColor(origin + QPoint(fitted.width() - 1, fitted.height() - 1)), fill));

    // A point of the menu column, covered by the picture while the viewer is open.
    const QPoint column(20, 300);
    ProgramRun::click(QPoint(screen.width() / 2, screen.height() / 2));
    ASSERT_TRUE(ProgramRun::waitForPixel(panel + column, art.pixelColor(column)));
    EXPECT_TRUE(near(ProgramRun::screenshot().pixelColor(box + QPoint(193, 150)), fill));
}

// The picture of the explore view swapped again and again for a link to a picture outside the
// data folder while the view loads it, click after click: the program never opens the outside
// one, as the kernel's count of its opens shows, and goes on to show its own.
TEST(ExploreEndToEnd, APictureSwappedForALinkOutsideIsNeverOpened)
{
    namespace fs = std::filesystem;
    SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
    TempDataFolder data;
    data.writeCatalog(QStringLiteral("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Rio\n"
                                     "figura1=am01.jpg\n"));
    const QByteArray inside = makeJpeg(framedPicture({64, 48}, Qt::darkGreen));
    data.writeFile("imagens/am01.jpg", inside);
    const QTemporaryDir elsewhere;
    const fs::path outside = fs::path(elsewhere.path().toStdString()) / "outside.jpg";
    QFile file(QString::fromStdString(outside.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(makeJpeg(framedPicture({64, 48}, Qt::red)));
    file.close();
    const fs::path pictures = data.filePath(QStringLiteral("imagens")).toStdString();

    QTemporaryDir runtime;
    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    OpenCounter outsideOpens(outside);
    ASSERT_TRUE(outsideOpens.watching());
    int clicks = 0, swaps = 0;
    {
        const LinkSwapper swapper(pictures / "am01.jpg", outside, inside.toStdString());
        QElapsedTimer clock;
        clock.start();
        // Each click on the section prepares the view again, and loads its first picture.
        while (clicks < 50 || (swapper.swaps() < 2000 && clock.elapsed() < 60000)) {
            ProgramRun::click(program.panel() + QPoint(14 + 60, 133 + 14));
            QThread::msleep(20);
            ++clicks;
        }
        swaps = swapper.swaps();
    }
    ProgramRun::click(program.panel() + QPoint(14 + 60, 133 + 14));
    ASSERT_TRUE(ProgramRun::waitForPixel(program.panel() + QPoint(240 + 5 + 193, 88 + 172),
                                         Qt::darkGreen));
    EXPECT_EQ(outsideOpens.opens(), 0) << clicks << " clicks over " << swaps << " swaps";
    EXPECT_TRUE(program.hasWindow());

    // The count is sound: an open through the link by name is seen.
    fs::create_symlink(outside, pictures / "plain.jpg");
    QFile plain(data.filePath(QStringLiteral("imagens/plain.jpg")));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(outsideOpens.opens(), 1);
}
