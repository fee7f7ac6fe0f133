#include "title/art_resources.h"
#include "tests/e2e/program_run.h"
#include "tests/support/qt_printers.h"
#include "tests/support/sound_maker.h"

#include <QElapsedTimer>
#include <sndfile.h>

#include <gtest/gtest.h>

namespace {

class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ProgramRun::haveDisplay())
            GTEST_SKIP() << "needs an X server in $DISPLAY";
        data.writeCatalog("[estados]\n");
        screen = ProgramRun::screenshot().size();
        ASSERT_FALSE(screen.isEmpty());
        panel = ProgramRun::panelOrigin();
    }

    TempDataFolder data;
    QTemporaryDir runtime;
    QSize screen;
    QPoint panel;
};

} // namespace

TEST_F(StartTest, BlackWindowCoversTheScreenWithTheArtCentred)
{
    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    const qulonglong window = program.waitForWindow();
    const QImage art = ArtResources::image(QStringLiteral("fundo"));
    EXPECT_EQ(program.windowGeometry(window), QRect(QPoint(0, 0), screen));

    const QImage shown = ProgramRun::screenshot();
    for (const QPoint corner : {QPoint(2, 2), QPoint(screen.width() - 3, screen.height() - 3)})
        EXPECT_EQ(shown.pixelColor(corner), QColor(Qt::black));
    for (const QPoint at :
         {QPoint(0, 0), QPoint(639, 479), QPoint(100, 140), QPoint(400, 300), QPoint(60, 420)})
        EXPECT_EQ(shown.pixelColor(panel + at), art.pixelColor(at)) << at.x() << "," << at.y();
    EXPECT_EQ(shown.pixelColor(panel + QPoint(-1, 240)), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(panel + QPoint(640, 240)), QColor(Qt::black));
}

TEST_F(StartTest, SecondCopyEndsAtOnceWithoutAWindow)
{
    ProgramRun first(data, runtime.path());
    first.start();
    ASSERT_NE(first.waitForWindow(), 0u);

    ProgramRun second(data, runtime.path());
    QElapsedTimer clock;
    clock.start();
    second.start();
    EXPECT_EQ(second.waitForExit(2000), 0);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(second.hasWindow());
    EXPECT_TRUE(first.hasWindow());
}

TEST_F(StartTest, StartSucceedsAfterTheFirstCopyWasKilled)
{
    ProgramRun first(data, runtime.path());
    first.start();
    ASSERT_NE(first.waitForWindow(), 0u);
    first.kill();

    ProgramRun again(data, runtime.path());
    again.start();
    EXPECT_NE(again.waitForWindow(), 0u);
}

TEST_F(StartTest, ExitHotSpotEndsTheProgramWithStatusZero)
{
    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    ProgramRun::click(panel + QPoint(14 + 85, 349 + 14));
    EXPECT_EQ(program.waitForExit(10000), 0);
}

// Closed while a sound plays, again and again: the program's connection to the audio server
// ends with the process, and never with anything but status 0.
TEST_F(StartTest, ExitWhileASoundPlaysEndsWithStatusZeroEveryTime)
{
    if (!ProgramRun::haveAudioServer())
        GTEST_SKIP() << "no audio server to play on (scripts/test.sh starts one)";
    // This title's silencing sound is a long tone, which every section switch starts.
    data.writeFile("none.wav", makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, {.seconds = 10}));
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        ProgramRun program(data, runtime.path());
        program.start();
        ASSERT_TRUE(program.waitForArt());
        ProgramRun::click(panel + QPoint(14 + 50, 295 + 14)); // Créditos
        ASSERT_TRUE(program.waitForSound());
        ProgramRun::click(panel + QPoint(14 + 85, 349 + 14));
        EXPECT_EQ(program.waitForExit(10000), 0);
    }
}
