// The installed package, unpacked into a throw-away root by installed_package_test.sh, which
// names that root in QUINTARAL_INSTALLED_ROOT: started from its launcher on the PATH and from
// its desktop entry, it finds the sample title through the package's links.

#include "content/catalog.h"
#include "content/path_qt.h"
#include "tests/e2e/desktop_opener.h"
#include "tests/e2e/program_run.h"
#include "tests/support/print_queue.h"
#include "tests/support/real_part.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace {

const QString appId = QStringLiteral("org.quintaral.Quintaral");

// The mean colour of a square of an image.
QColor meanColour(const QImage& image, QPoint centre, int half)
{
    long red = 0, green = 0, blue = 0, count = 0;
    for (int y = centre.y() - half; y <= centre.y() + half; ++y) {
        for (int x = centre.x() - half; x <= centre.x() + half; ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
            ++count;
        }
    }
    return QColor(int(red / count), int(green / count), int(blue / count));
}

// A key of the desktop entry's main group; empty when it has none.
QString desktopEntryValue(const QString& file, const QString& key)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = key.toUtf8() + '=';
    for (const QByteArray& line : in.readAll().split('\n'))
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()).trimmed());
    return {};
}

class InstalledPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = qEnvironmentVariable("QUINTARAL_INSTALLED_ROOT");
        if (root.isEmpty())
            GTEST_SKIP() << "needs the package that installed_package_test.sh installs";
        SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
        screen = ProgramRun::screenshot().size();
        ASSERT_FALSE(screen.isEmpty());
    }

    // The PATH with the root's commands first.
    QString commandPath() const
    {
        return root + QStringLiteral("/usr/bin:") + qEnvironmentVariable("PATH");
    }

    // A program of the root that a failed test left running ends with it.
    void TearDown() override
    {
        if (root.isEmpty())
            return;
        const QString program =
            QFileInfo(root + QStringLiteral("/usr/lib/quintaral/quintaral")).canonicalFilePath();
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
            if (!program.isEmpty() && exe == program)
                ::kill(pid_t(pid.toLongLong()), SIGKILL);
        }
    }

    // The first picture of the first state, read from the installed data folder through the
    // link beside the installed program, fitted as the explore view's box fits it.
    QImage firstStatePicture() const
    {
        const QString dados = root + QStringLiteral("/usr/lib/quintaral/dados");
        Catalog catalog;
        catalog.OpenCatalog(filesystemPath(dados + QStringLiteral("/quintaral.ini")));
        std::vector<std::string> states;
        catalog.ReadSectionLines("estados", states);
        if (states.empty())
            return {};
        const std::string state = states.front().substr(states.front().find('=') + 1);
        const std::string file = catalog.ReadCatalogValue(state, "figura1", "");
        const QImage picture(dados + QStringLiteral("/imagens/") + QString::fromStdString(file));
        // A 4:3 picture in the 387 x 345 box: 387 x 290.
        return picture.isNull()
                   ? picture
                   : picture.scaled(387, 290, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    QString root;
    QTemporaryDir runtime;
    QSize screen;
};

TEST_F(InstalledPackageTest, LauncherOnThePathShowsTheSampleTitle)
{
    const QImage expected = firstStatePicture();
    ASSERT_FALSE(expected.isNull());
    // A shell finds the command on the PATH, as a terminal does, and becomes the program.
    ProgramRun program(QStringLiteral("/bin/sh"), runtime.path());
    program.setArguments({QStringLiteral("-c"), QStringLiteral("exec quintaral")});
    program.setEnvironment(QStringLiteral("PATH"), commandPath());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    EXPECT_EQ(program.windowGeometry(program.waitForWindow()), QRect(QPoint(0, 0), screen));
    const QPoint panel = program.panel();

    // "Conheça o Brasil" shows the first state's first picture from the installed title.
    ProgramRun::click(panel + QPoint(14 + 60, 133 + 14));
    const QPoint box = panel + QPoint(240 + 5, 88 + 27);
    const QList<QPoint> probes{{193, 145}, {60, 60}, {326, 230}};
    EXPECT_FALSE(ProgramRun::waitForScreen([&](const QImage& screenNow) {
                     return std::all_of(probes.begin(), probes.end(), [&](QPoint at) {
                         return near(meanColour(screenNow, box + at, 12),
                                     meanColour(expected, at, 12), 12);
                     });
                 }).isNull());
}

// The title's page is installed beside the data folder, which the program's folder links to;
// the maker's logo and the credits' pictures address hand the installed page to the desktop.
TEST_F(InstalledPackageTest, LogoAndPicturesAddressOpenTheInstalledPage)
{
    ASSERT_TRUE(DesktopOpener::haveOpener()) << "xdg-open is missing: run scripts/setup.sh --tests";
    const QFileInfo page(root + QStringLiteral("/usr/share/quintaral/sobre.html"));
    ASSERT_TRUE(page.isFile());
    QFile html(page.filePath());
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(html.readAll().contains("id=\"imagens\""));
    EXPECT_EQ(QFileInfo(root + QStringLiteral("/usr/lib/quintaral/sobre.html")).canonicalFilePath(),
              page.canonicalFilePath());

    DesktopOpener opener;
    ProgramRun program(QStringLiteral("/bin/sh"), runtime.path());
    program.setArguments({QStringLiteral("-c"), QStringLiteral("exec quintaral")});
    program.setEnvironment(QStringLiteral("PATH"), commandPath());
    EXPECT_EQ(opener.clickTitleLinks(program), QStringList(2, page.canonicalFilePath()));
}

TEST_F(InstalledPackageTest, DesktopEntryStartsTheProgramAndItsExitEndsIt)
{
    const QString entry =
        root + QStringLiteral("/usr/share/applications/") + appId + QStringLiteral(".desktop");
    // The class the window shows is the one the entry promises, so docks group it with the entry.
    const QString windowClass = desktopEntryValue(entry, QStringLiteral("StartupWMClass"));
    ASSERT_FALSE(windowClass.isEmpty());
    ASSERT_TRUE(ProgramRun::windowsOfClass(windowClass).isEmpty());

    // gio starts the entry's command as the desktop's menu does, and ends at once.
    ProgramRun launcher(QStringLiteral("gio"), runtime.path());
    launcher.setArguments({QStringLiteral("launch"), entry});
    launcher.setEnvironment(QStringLiteral("PATH"), commandPath());
    launcher.start();
    EXPECT_EQ(launcher.waitForExit(10000), 0);

    QPoint panel;
    const bool art = ProgramRun::waitFor([&] {
        const QList<qulonglong> windows = ProgramRun::windowsOfClass(windowClass);
        return !windows.isEmpty() && ProgramRun::showsArt(windows.front(), panel);
    });
    ASSERT_TRUE(art) << "no window of class " << windowClass.toStdString() << " with the art";

    // The exit hot spot ends it: its window goes.
    ProgramRun::click(panel + QPoint(14 + 85, 349 + 14));
    EXPECT_TRUE(
        ProgramRun::waitFor([&] { return ProgramRun::windowsOfClass(windowClass).isEmpty(); }));
}

// The sound module is installed where the program looks for it, and loaded by the first sound.
TEST_F(InstalledPackageTest, OuvirSomPlaysThroughTheInstalledSoundModule)
{
    ASSERT_TRUE(ProgramRun::haveAudioServer()) << "scripts/test.sh starts one";
    ProgramRun program(root + QStringLiteral("/usr/bin/quintaral"), runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    EXPECT_FALSE(program.maps(QStringLiteral("quintaral_sound")));
    ProgramRun::playFirstSoundDocument(program.panel());
    ASSERT_TRUE(program.waitForSound());
    EXPECT_TRUE(program.maps(QStringLiteral("quintaral_sound")));
}

// The print module is installed where the program looks for it, and loaded by the first print.
TEST_F(InstalledPackageTest, ImprimirLoadsTheInstalledPrintModule)
{
    ASSERT_TRUE(PrintQueue::available()) << "scripts/test.sh starts a print server";
    ProgramRun program(root + QStringLiteral("/usr/bin/quintaral"), runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    EXPECT_FALSE(program.maps(QStringLiteral("quintaral_print")));
    ProgramRun::click(program.panel() + QPoint(14 + 60, 240 + 14)); // Referência Histórica
    const QRect page(program.panel() + QPoint(240 + 4 + 4, 32 + 4), QSize(360, 380));
    ASSERT_FALSE(ProgramRun::waitForScreen(
                     [&](const QImage& shown) { return inkIn(shown, page) > 3000; }, 30000)
                     .isNull())
        << "the reference text shows";
    const int before = PrintQueue::lastJob();
    ProgramRun::click(program.panel() + QPoint(240 + 274 + 50, 440 + 12)); // Imprimir
    EXPECT_TRUE(ProgramRun::waitFor(
        [&] { return program.maps(QStringLiteral("quintaral_print")); }, 30000));
    EXPECT_GT(PrintQueue::waitForJobAfter(before).id, 0) << "the job reached the print server";
}

} // namespace
