#include "tests/e2e/program_run.h"
#include "tests/e2e/x_test_windows.h"
#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"
#include "tests/support/sound_maker.h"
#include "media/art_resources.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <memory>
#include <sndfile.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
        data.writeCatalog("[estados]\n");
        screen = ProgramRun::screenshot().size();
        ASSERT_FALSE(screen.isEmpty());
        panel = ProgramRun::panelOrigin();
    }

    // A title with one long sound document, whose silencing sound is a long tone too: a section
    // switch replaces one sound with another.
    void writeSoundTitle()
    {
        const auto pcm16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        data.writeCatalog(
            "[estados]\n[Documentos Sonoros]\nTexto1=Discurso\nArquivo1=discurso.wav\n");
        data.writeFile("sons/discurso.wav", makeSound(pcm16, {.frequency = 440, .seconds = 10}));
        data.writeFile("none.wav", makeSound(pcm16, {.seconds = 10}));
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

// The program reads no command line: none of Qt's own options reaches it, not even one that
// would hide it from the screen while it holds the single-instance lock.
TEST_F(StartTest, CommandLineOptionsChangeNothing)
{
    QTemporaryDir styles;
    QFile sheet(styles.filePath("red.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("* { background-color: red; }");
    sheet.close();

    ProgramRun program(data, runtime.path());
    program.setArguments({"-platform", "offscreen", "-qwindowtitle", "Outro", "-stylesheet",
                          sheet.fileName(), "dados"});
    program.start();
    ASSERT_TRUE(program.waitForArt());
    const qulonglong window = program.waitForWindow();
    EXPECT_EQ(ProgramRun::windowName(window), "Quintaral");
    EXPECT_EQ(program.windowGeometry(window), QRect(QPoint(0, 0), screen));
    EXPECT_EQ(ProgramRun::screenshot().pixelColor(2, 2), QColor(Qt::black));
}

// The second copy ends at once and silently, and the first is neither told nor brought to the
// front: another program's window stays above it with the focus, and nothing on the screen moves.
TEST_F(StartTest, SecondCopyEndsAtOnceAndLeavesTheFirstAsItWas)
{
    ProgramRun first(data, runtime.path());
    first.start();
    ASSERT_TRUE(first.waitForArt());
    const QImage art = ProgramRun::screenshot();
    ProgramRun::click(panel + QPoint(14 + 50, 295 + 14)); // Créditos
    OtherWindow other(QRect(panel + QPoint(200, 100), QSize(300, 200)));
    ASSERT_TRUE(other.active());
    // The credits and the other window are painted once the screen has changed and holds still.
    const QImage before = ProgramRun::waitForStillScreen(art);
    ASSERT_FALSE(before.isNull());
    const QList<unsigned long> stacking = stackingOrder();
    ASSERT_EQ(stacking.back(), other.id());

    ProgramRun second(data, runtime.path());
    QElapsedTimer clock;
    clock.start();
    second.start();
    EXPECT_EQ(second.waitForExit(2000), 0);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(second.hasWindow());
    // Half a second for a raise or a repaint, were there one.
    EXPECT_FALSE(ProgramRun::waitFor(
        [&] { return stackingOrder() != stacking || ProgramRun::screenshot() != before; }, 500));
    EXPECT_TRUE(first.hasWindow());
    EXPECT_EQ(stackingOrder(), stacking);
    EXPECT_EQ(activeWindow(), other.id());
    EXPECT_EQ(ProgramRun::screenshot(), before);
}

// Without the lock (a folder stands where its file would be made) the start goes on: both
// copies run.
// No runtime folder and no home: there is no folder for a lock file, yet the lock holds.
TEST_F(StartTest, FiftyCopiesAtOnceWithoutAPrivateFolderLeaveOneWindow)
{
    std::vector<std::unique_ptr<ProgramRun>> copies;
    for (int i = 0; i < 50; ++i) {
        auto copy = std::make_unique<ProgramRun>(data, runtime.path());
        copy->removeEnvironment(QStringLiteral("XDG_RUNTIME_DIR"));
        copy->removeEnvironment(QStringLiteral("XDG_CACHE_HOME"));
        copy->setEnvironment(QStringLiteral("HOME"), QStringLiteral("/nonexistent/quintaral"));
        copies.push_back(std::move(copy));
    }
    for (const auto& copy : copies)
        copy->start();
    int ended = 0;
    ProgramRun* running = nullptr;
    for (const auto& copy : copies) {
        if (copy->waitForExit(running ? 10000 : 3000) == 0)
            ++ended;
        else if (!running)
            running = copy.get();
    }
    EXPECT_EQ(ended, 49);
    ASSERT_NE(running, nullptr);
    EXPECT_NE(running->waitForWindow(), 0u);
    EXPECT_EQ(running->visibleWindows().size(), 1);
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
// and the thread that feeds it end with the process, and never with anything but status 0.
TEST_F(StartTest, ExitWhileASoundPlaysEndsWithStatusZeroEveryTime)
{
    SKIP_WITHOUT_PART(ProgramRun::haveAudioServer(), "audio");
    writeSoundTitle();
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        ProgramRun program(data, runtime.path());
        program.start();
        ASSERT_TRUE(program.waitForArt());
        ProgramRun::playFirstSoundDocument(panel);
        ASSERT_TRUE(program.waitForSound());
        // Half the runs end on the silencing tone that a section switch starts instead.
        if (run % 2)
            ProgramRun::click(panel + QPoint(14 + 50, 295 + 14)); // Créditos
        ProgramRun::click(panel + QPoint(14 + 85, 349 + 14));
        EXPECT_EQ(program.waitForExit(10000), 0);
    }
}

// The window carries the program's 32-pixel icon once it is shown.
TEST_F(StartTest, TheWindowCarriesTheProgramsIcon)
{
    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    const qulonglong window = program.waitForWindow();
    QByteArray icons;
    const QDeadlineTimer deadline(10000);
    do {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                              QStringLiteral("_NET_WM_ICON")});
        xprop.waitForFinished(5000);
        icons = xprop.readAllStandardOutput();
    } while (!icons.contains("Icon (32 x 32)") && !deadline.hasExpired());
    EXPECT_TRUE(icons.contains("Icon (32 x 32)")) << icons.left(200).toStdString();
}

// The audio libraries are not loaded at start, but by the first sound: the first section
// switch, which plays the title's silencing sound, here a tone.
TEST_F(StartTest, TheSoundBackEndLoadsWithTheFirstSwitchAndPlaysItsSound)
{
    SKIP_WITHOUT_PART(ProgramRun::haveAudioServer(), "audio");
    writeSoundTitle();
    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    ASSERT_TRUE(program.maps(QStringLiteral("libQt6Widgets")));
    const QString backEnd[] = {QStringLiteral("quintaral_sound"),
                               QStringLiteral("libQt6Multimedia"), QStringLiteral("libsndfile"),
                               QStringLiteral("libpulse")};
    for (const QString& library : backEnd)
        EXPECT_FALSE(program.maps(library)) << library.toStdString();
    ProgramRun::click(panel + QPoint(14 + 50, 295 + 14)); // Créditos
    ASSERT_TRUE(program.waitForSound());
    for (const QString& library : backEnd)
        EXPECT_TRUE(program.maps(library)) << library.toStdString();
}

// The menu's gold focus mark is not drawn at start, shows once Tab has moved the focus, and goes
// again with a mouse click (on the black beside the panel, which does nothing else).
TEST_F(StartTest, FocusMarkShowsOnlyAfterAKeyMovedTheFocus)
{
    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    const QRect menu(panel + QPoint(0, 100), QSize(240, 240));
    const auto gold = [&](const QImage& screen) {
        int count = 0;
        for (int y = menu.top(); y <= menu.bottom(); ++y)
            for (int x = menu.left(); x <= menu.right(); ++x)
                if (near(screen.pixelColor(x, y), QColor(226, 184, 72), 12))
                    ++count;
        return count;
    };
    const int atStart = gold(ProgramRun::screenshot());
    ProgramRun::keys({QStringLiteral("Tab")});
    const QImage marked = ProgramRun::waitForScreen(
        [&](const QImage& screen) { return gold(screen) > atStart + 100; });
    ASSERT_FALSE(marked.isNull()) << "Tab shows the mark; at start " << atStart;
    ProgramRun::click(QPoint(panel.x() / 2, panel.y() + 240));
    EXPECT_FALSE(ProgramRun::waitForScreen([&](const QImage& screen) {
                     return gold(screen) <= atStart;
                 }).isNull())
        << "a mouse click hides it";
}
