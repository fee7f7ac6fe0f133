// The real program on a Wayland compositor, through Qt's Wayland platform.
#include "media/art_resources.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/wayland_session.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QColor fill(40, 160, 60);

// One state with one picture of 640 x 480, and a reference text with a bold word.
class WaylandEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(WaylandSession::available(), "wayland");
        data.writeCatalog(QString::fromUtf8("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Rio\n"
                                            "figura1=am01.jpg\n"));
        data.writeFile("imagens/am01.jpg",
                       makeJpeg(framedPicture({640, 480}, fill, fill), JpegKind::Baseline, 95));
        data.writeCollection(
            QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}"
                           "[referencia]\\par {\\b Hist\\'f3ria} do Brasil\\par}"));
    }

    std::unique_ptr<ProgramRun> start()
    {
        auto program = std::make_unique<ProgramRun>(data, runtime.path());
        WaylandSession::prepare(*program);
        program->start();
        return program;
    }

    // The output below the shell's panel, where the main window lies.
    static QImage below(const QImage& screen)
    {
        const int top = WaylandSession::windowTop(screen);
        return screen.copy(0, top, screen.width(), screen.height() - top);
    }

    TempDataFolder data;
    QTemporaryDir runtime;
};

// The clipboard offers what the program put there once another client can read it.
QByteArray waitForClipboard(const QString& type)
{
    for (int tries = 0; tries < 50; ++tries) {
        if (WaylandSession::clipboardTypes().contains(type)) {
            const QByteArray held = WaylandSession::clipboard(type);
            if (!held.isEmpty())
                return held;
        }
        QTest::qWait(100);
    }
    return {};
}

} // namespace

// The first frame: the black window maximised below the shell's panel, the art centred in it.
TEST_F(WaylandEndToEnd, FirstFrameShowsTheArtCentredInTheMaximisedWindow)
{
    const auto program = start();
    QPoint panel;
    ASSERT_TRUE(WaylandSession::waitForArt(panel));
    const QImage shown = WaylandSession::screenshot();
    const QImage art = ArtResources::image(QStringLiteral("fundo"));
    for (const QPoint at :
         {QPoint(0, 0), QPoint(639, 479), QPoint(100, 140), QPoint(400, 300), QPoint(60, 420)})
        EXPECT_EQ(shown.pixelColor(panel + at), art.pixelColor(at)) << at.x() << "," << at.y();
    EXPECT_EQ(shown.pixelColor(panel + QPoint(-1, 240)), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(panel + QPoint(640, 240)), QColor(Qt::black));
    const QPoint corner(shown.width() - 3, shown.height() - 3);
    EXPECT_EQ(shown.pixelColor(corner), QColor(Qt::black));
    // Maximised, not full screen: the shell's panel above it stays in view. Looked at in three
    // places along it, as the pointer may stand on any one of them (at start it is in the corner).
    int panelShown = 0;
    for (const int x : {shown.width() / 4, shown.width() / 2, shown.width() * 3 / 4})
        panelShown += shown.pixelColor(x, 4) != QColor(Qt::black);
    EXPECT_GE(panelShown, 2);
}

// A second copy ends at once with status 0 and changes nothing the compositor shows.
TEST_F(WaylandEndToEnd, SecondCopyEndsAtOnceAndSilently)
{
    const auto first = start();
    QPoint panel;
    ASSERT_TRUE(WaylandSession::waitForArt(panel));
    const QImage before = below(WaylandSession::screenshot());

    const auto second = start();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(second->waitForExit(2000), 0);
    EXPECT_LT(clock.elapsed(), 2000);
    QTest::qWait(500); // time for a window or a repaint, were there one
    EXPECT_EQ(below(WaylandSession::screenshot()), before);
    EXPECT_EQ(first->waitForExit(0), -1) << "the first copy still runs";
}

// The viewer is a full-screen surface over the whole output, the shell's panel included, with
// the picture fitted to the output; a click closes it, and the hot spot ends the program.
TEST_F(WaylandEndToEnd, ViewerCoversTheWholeOutputAndTheHotSpotEndsTheProgram)
{
    const auto program = start();
    QPoint panel;
    ASSERT_TRUE(WaylandSession::waitForArt(panel));
    const QSize output = WaylandSession::screenshot().size();

    WaylandSession::click(panel + QPoint(14 + 60, 133 + 14)); // Conheça o Brasil
    const QPoint picture = panel + QPoint(240 + 5 + 193, 88 + 150);
    ASSERT_TRUE(WaylandSession::waitForPixel(picture, fill));
    WaylandSession::click(picture);
    // 640 x 480 fitted to 1280 x 1024 is 1280 x 960, centred: black strips above and below.
    const int strip = (output.height() - output.width() * 480 / 640) / 2;
    ASSERT_TRUE(WaylandSession::waitForPixel({output.width() / 2, strip + 40}, fill));
    const QImage viewer = WaylandSession::screenshot();
    EXPECT_EQ(viewer.pixelColor(2, 2), QColor(Qt::black)) << "the shell's panel is covered";
    EXPECT_EQ(viewer.pixelColor(output.width() / 2, output.height() - 3), QColor(Qt::black));
    EXPECT_TRUE(near(viewer.pixelColor(10, output.height() / 2), fill));
    EXPECT_TRUE(near(viewer.pixelColor(output.width() - 10, output.height() / 2), fill));

    WaylandSession::click({output.width() / 2, output.height() / 2});
    QPoint again;
    ASSERT_TRUE(WaylandSession::waitForArt(again));
    EXPECT_EQ(again, panel);
    WaylandSession::click(panel + QPoint(14 + 85, 349 + 14));
    EXPECT_EQ(program->waitForExit(10000), 0);
}

// Copiar hands the picture and the text to other clients: a PNG at the picture's own size, the
// text as RTF and as plain UTF-8.
TEST_F(WaylandEndToEnd, CopiedPictureAndTextReachOtherClients)
{
    const auto program = start();
    QPoint panel;
    ASSERT_TRUE(WaylandSession::waitForArt(panel));

    WaylandSession::click(panel + QPoint(14 + 60, 133 + 14));
    ASSERT_TRUE(WaylandSession::waitForPixel(panel + QPoint(240 + 5 + 193, 88 + 150), fill));
    WaylandSession::click(panel + QPoint(240 + 140 + 50, 440 + 12));
    const QImage picture = QImage::fromData(waitForClipboard(QStringLiteral("image/png")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(640, 480));
    EXPECT_TRUE(near(picture.pixelColor(320, 240), fill));

    WaylandSession::click(panel + QPoint(14 + 60, 240 + 14)); // Referência Histórica
    QTest::qWait(300);
    WaylandSession::click(panel + QPoint(240 + 140 + 50, 440 + 12));
    const QByteArray rtf = waitForClipboard(QStringLiteral("text/rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(80).constData();
    EXPECT_TRUE(rtf.contains("Hist\\'f3ria")) << rtf.constData();
    EXPECT_EQ(
        QString::fromUtf8(waitForClipboard(QStringLiteral("text/plain;charset=utf-8"))).trimmed(),
        QString::fromUtf8("História do Brasil"));
}

namespace {

// The compositor whose output is at 200 %, with one state and its picture, which each test writes
// once it knows the sizes it needs.
class ScaledWaylandEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        WaylandSession::use(WaylandSession::Output::Scaled);
        SKIP_WITHOUT_PART(WaylandSession::available(), "scaled-wayland");
        data.writeCatalog(QString::fromUtf8("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Rio\n"
                                            "figura1=am01.jpg\n"));
        program = std::make_unique<ProgramRun>(data, runtime.path());
        WaylandSession::prepare(*program);
        program->start();
        ASSERT_TRUE(WaylandSession::waitForArt(place, 2.0));
    }
    void TearDown() override { WaylandSession::use(WaylandSession::Output::Plain); }

    // Waits until the output shows expected in area; the mismatch when it never does. The
    // compositor draws its pointer into the screenshots: the square around it, given in area's
    // pixels, is left out on both sides.
    static QString waitForPixels(const QRect& area, QImage expected, const QRect& pointer = {})
    {
        const auto withoutPointer = [&](QImage image) {
            QPainter(&image).fillRect(pointer, Qt::black);
            return image;
        };
        expected = withoutPointer(expected);
        QString last;
        for (int tries = 0; tries < 100; ++tries) {
            last =
                differences(withoutPointer(WaylandSession::screenshot().copy(area).convertToFormat(
                                QImage::Format_RGB32)),
                            expected);
            if (last.isEmpty())
                break;
            QTest::qWait(100);
        }
        return last;
    }

    TempDataFolder data;
    QTemporaryDir runtime;
    std::unique_ptr<ProgramRun> program;
    PanelPlace place;
};

const QRect exploreBox(240 + 5, 88, 387, 345);
const QPoint exploreButton(14 + 60, 133 + 14);

} // namespace

// The box of 387 x 345 logical pixels is 774 x 690 device pixels, and a picture of that size
// shows in it as it is.
TEST_F(ScaledWaylandEndToEnd, PictureOfTheBoxesDeviceSizeShowsPixelForPixel)
{
    const QRect box = place.rect(exploreBox);
    ASSERT_EQ(box.size(), QSize(774, 690));
    const QImage source =
        writeJpegPicture(data, QStringLiteral("imagens/am01.jpg"), detailedPicture(box.size()));
    WaylandSession::click(place.at(exploreButton));
    EXPECT_EQ(waitForPixels(box, source), QString());
}

// Full screen, a picture of the output's device size fills it pixel for pixel.
TEST_F(ScaledWaylandEndToEnd, PictureOfTheOutputsDeviceSizeFillsTheViewerPixelForPixel)
{
    const QSize output = WaylandSession::screenshot().size();
    const QImage source =
        writeJpegPicture(data, QStringLiteral("imagens/am01.jpg"), detailedPicture(output));
    const QRect box = place.rect(exploreBox);
    const QImage before = WaylandSession::screenshot().copy(box);
    WaylandSession::click(place.at(exploreButton));
    bool shown = false;
    for (int tries = 0; tries < 100 && !shown; ++tries) {
        shown = !differences(WaylandSession::screenshot().copy(box), before).isEmpty();
        QTest::qWait(100);
    }
    ASSERT_TRUE(shown) << "the explore view showed its picture";
    const QPoint onPicture = place.at(exploreBox.center());
    WaylandSession::click(onPicture);
    // Beneath the pointer, a square twice the largest cursor weston draws at this scale.
    EXPECT_EQ(waitForPixels(QRect(QPoint(0, 0), output), source,
                            QRect(onPicture - QPoint(64, 64), QSize(128, 128))),
              QString());
}

// Over a hot spot the compositor shows the title's hand at the output's scale: its 32 pixels
// repeated to 64 device pixels, the finger tip on the pointer, drawn over what lies beneath.
TEST_F(ScaledWaylandEndToEnd, HandCursorHasTheOutputsScale)
{
    // Weston draws its pointer at whole logical pixels: the pointer is put on one.
    const QPoint hotSpot = place.rect({exploreButton, QSize(1, 1)}).topLeft();
    const QRect cursor(hotSpot - QPoint(12, 0), QSize(64, 64));
    // Beneath it, with the pointer elsewhere: on the window's black below the panel.
    WaylandSession::move(place.at({320, 479}) + QPoint(0, 40));
    QTest::qWait(300);
    QImage expected =
        WaylandSession::screenshot().copy(cursor).convertToFormat(QImage::Format_RGB32);
    QPainter(&expected).drawImage(
        0, 0,
        ArtResources::image(QStringLiteral("mao"))
            .scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // Each entry from outside shows the window's own cursor first: the pointer comes once.
    WaylandSession::move(hotSpot);
    int unlike = 0;
    for (int tries = 0; tries < 50; ++tries) {
        const QImage shown = WaylandSession::screenshot().copy(cursor);
        unlike = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                unlike += !near(shown.pixelColor(x, y), expected.pixelColor(x, y), 2);
        if (unlike == 0)
            break;
        QTest::qWait(100);
    }
    EXPECT_EQ(unlike, 0) << "pixels of the cursor's square unlike the hand at 64 pixels";
}
