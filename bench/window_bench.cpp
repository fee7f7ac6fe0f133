// The window's longest unanswered interval while the real program does the worst cases of a
// title and its long jobs: an X client pings the window every 10 ms, as the window manager
// does, and each case is set against the same window idle for a second in the same run and
// against the 100 ms that no job may hold the GUI thread for. Needs $DISPLAY with a window
// manager; the wallpaper case needs gsettings, the print case the CUPS server of $CUPS_SERVER.

#include "base/file_limits.h"
#include "base/picture_limits.h"
#include "tests/e2e/program_run.h"
#include "tests/support/hostile_titles.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/large_titles.h"
#include "tests/support/window_pinger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using namespace std::chrono_literals;

constexpr double floorMilliseconds = 100;

struct Case {
    QByteArray name;
    // Writes the title's files.
    std::function<void(const TempDataFolder&)> title;
    // Starts the work in the running program; returns once it is done, false when it did not end
    // in time.
    std::function<bool(ProgramRun&)> work;
    // When given, what leads up to the work, done before the window's answers are counted.
    std::function<bool(ProgramRun&)> before = {};
};

const QString oneState = QStringLiteral("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Rio\n"
                                        "figura1=am01.jpg\n");

// A collection whose reference section is the case's RTF.
void referenceTitle(const TempDataFolder& data, const QByteArray& rtf)
{
    data.writeCatalog(oneState);
    data.writeFile(QStringLiteral("quintaral.rtf"), rtf);
}

// Until the screen holds still after the change the work made.
bool settles(const QImage& before)
{
    return !ProgramRun::waitForStillScreen(before, 120000).isNull();
}

bool enterReference(ProgramRun& program)
{
    const QImage before = ProgramRun::screenshot();
    ProgramRun::click(program.panel() + QPoint(14 + 60, 240 + 14));
    return settles(before);
}

bool enterExplore(ProgramRun& program)
{
    const QImage before = ProgramRun::screenshot();
    ProgramRun::click(program.panel() + QPoint(14 + 60, 133 + 14));
    return settles(before);
}

// Until the busy notice has come and gone again.
bool noticeComesAndGoes(ProgramRun& program)
{
    ProgramRun::waitFor([&] { return program.visibleWindows().size() > 1; }, 10000);
    return ProgramRun::waitFor([&] { return program.visibleWindows().size() == 1; }, 120000);
}

// The view of a catalogue case entered by its hot spot, then its keys pressed, each step waited
// for until the screen holds still.
bool openView(ProgramRun& program, const LargeTitles::Case& large)
{
    static const QPoint hotSpots[] = {{}, {74, 147}, {74, 201}, {74, 254}, {74, 309}};
    if (large.section == 0)
        return true;
    QImage before = ProgramRun::screenshot();
    ProgramRun::click(program.panel() + hotSpots[large.section]);
    if (!settles(before))
        return false;
    if (large.keys.isEmpty())
        return true;
    before = ProgramRun::screenshot();
    ProgramRun::keys(large.keys);
    return settles(before);
}

// Copiar on a reference text of the given number of paragraphs, once the text shows, until another
// program reads the whole of it from the clipboard.
Case copyCase(const char* name, int paragraphs)
{
    return {name,
            [paragraphs](const TempDataFolder& data) {
                referenceTitle(data, LargeTitles::longReference(paragraphs));
            },
            [paragraphs](ProgramRun& program) {
                ProgramRun::click(program.panel() + QPoint(240 + 140 + 50, 440 + 12));
                return ProgramRun::waitFor(
                    [&] {
                        return ProgramRun::clipboard(QStringLiteral("UTF8_STRING")).count('\n')
                               >= paragraphs - 1;
                    },
                    120000);
            },
            [](ProgramRun& program) {
                // The text read, not only the view entered: a click before is dropped.
                const QRect page(program.panel() + QPoint(240 + 4 + 4, 32 + 4), QSize(360, 380));
                return enterReference(program)
                       && !ProgramRun::waitForScreen(
                               [&](const QImage& shown) { return textShowsIn(shown, page); },
                               120000)
                               .isNull();
            }};
}

// Ctrl+A in a reference text of the given number of paragraphs, clicked into once it shows, until
// another program reads the primary selection's text, or its HTML, whole.
Case selectAllCase(const char* name, int paragraphs, const char* target)
{
    return {name,
            [paragraphs](const TempDataFolder& data) {
                referenceTitle(data, LargeTitles::longReference(paragraphs));
            },
            [paragraphs, target](ProgramRun&) {
                ProgramRun::keys({QStringLiteral("ctrl+a")});
                return ProgramRun::waitFor(
                    [&] {
                        const QByteArray read = ProgramRun::clipboard(QString::fromLatin1(target),
                                                                      QStringLiteral("primary"));
                        return read.count(target == QByteArrayView("text/html") ? "</p>" : "\n")
                               >= paragraphs - 1;
                    },
                    120000);
            },
            [](ProgramRun& program) {
                const QRect page(program.panel() + QPoint(240 + 4 + 4, 32 + 4), QSize(360, 380));
                if (!enterReference(program)
                    || ProgramRun::waitForScreen(
                           [&](const QImage& shown) { return textShowsIn(shown, page); }, 120000)
                           .isNull())
                    return false;
                ProgramRun::click(page.center());
                return true;
            }};
}

// As many scans as one decode may pass over at this size.
int mostScans(QSize size, bool arithmetic = false)
{
    return PictureLimits::mostScans(static_cast<long long>(size.width()) * size.height(),
                                    arithmetic);
}

// The explore view entered on a title whose first picture is picture.
Case pictureCase(const QByteArray& name, const std::function<QByteArray()>& picture)
{
    return {name,
            [picture](const TempDataFolder& data) {
                data.writeCatalog(oneState);
                data.writeFile(QStringLiteral("imagens/am01.jpg"), picture());
            },
            enterExplore};
}

std::vector<Case> cases()
{
    std::vector<Case> all = {
        {"embedded pictures (30)",
         [](const TempDataFolder& data) {
             referenceTitle(data, HostileTitles::embeddedPictures(30, 1000));
         },
         enterReference},
        {"large document 4 MB",
         [](const TempDataFolder& data) {
             referenceTitle(data, LargeTitles::longReference(80000));
         },
         enterReference},
        copyCase("copy 20,000 paragraphs", 20000),
        copyCase("copy the 4 MB document", 80000),
        selectAllCase("select all of the 4 MB document", 80000, "UTF8_STRING"),
        selectAllCase("another program reads the 4 MB selection's HTML", 80000, "text/html"),
        {"3 embedded scan-heavy JPEGs",
         [](const TempDataFolder& data) {
             // Each inside the pixel and scan limits, past a decode's work.
             QByteArray rtf = "{\\rtf1\\ansi[referencia]\\par ";
             for (int i = 0; i < 3; ++i) {
                 const QByteArray jpeg = jpegWithEmptyScans({5000, 5000}, 190);
                 rtf += "{\\pict\\jpegblip " + jpeg.toHex() + "}";
             }
             referenceTitle(data, rtf + "}");
         },
         enterReference},
        {"empty scans 1 MB",
         [](const TempDataFolder& data) {
             data.writeCatalog(oneState);
             data.writeFile(QStringLiteral("imagens/am01.jpg"),
                            HostileTitles::emptyScans(1'000'000));
         },
         enterExplore},
        pictureCase("100 MP, most scans",
                    [] {
                        return jpegWithEmptyScans({10000, 10000}, mostScans({10000, 10000}));
                    }),
        pictureCase("four inks 55 MP arithmetic",
                    [] {
                        return jpegWithEmptyScans({7400, 7400}, mostScans({7400, 7400}, true),
                                                  JpegKind::ArithmeticProgressiveCmyk);
                    }),
        pictureCase("four inks 100 MP",
                    [] {
                        return jpegWithLargerFrame({10000, 10000}, JpegKind::Cmyk);
                    }),
        // The picture then fitted to the screen for the viewer, and the viewer closed.
        {"100 MP in the viewer",
         [](const TempDataFolder& data) {
             data.writeCatalog(oneState);
             data.writeFile(QStringLiteral("imagens/am01.jpg"),
                            jpegWithLargerFrame({10000, 10000}, JpegKind::Cmyk));
         },
         [](ProgramRun& program) {
             if (!enterExplore(program))
                 return false;
             QImage before = ProgramRun::screenshot();
             ProgramRun::click(program.panel() + QPoint(240 + 5 + 193, 88 + 172));
             if (!settles(before))
                 return false;
             before = ProgramRun::screenshot();
             ProgramRun::click(program.panel() + QPoint(240 + 5 + 193, 88 + 172));
             return settles(before);
         }},
    };
    if (!QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
        all.push_back({"wallpaper",
                       [](const TempDataFolder& data) {
                           data.writeCatalog(oneState);
                           data.writeFile(QStringLiteral("imagens/am01.jpg"),
                                          makeJpeg(framedPicture({4000, 3000}, Qt::darkGreen)));
                       },
                       [](ProgramRun& program) {
                           if (!enterExplore(program))
                               return false;
                           ProgramRun::click(program.panel() + QPoint(240 + 7 + 50, 440 + 12));
                           return noticeComesAndGoes(program);
                       }});
    if (!qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        all.push_back({"print the reference text",
                       [](const TempDataFolder& data) {
                           referenceTitle(data, LargeTitles::longReference(20000));
                       },
                       [](ProgramRun& program) {
                           if (!enterReference(program))
                               return false;
                           ProgramRun::click(program.panel() + QPoint(240 + 274 + 50, 440 + 12));
                           const bool done = noticeComesAndGoes(program);
                           // "Impressão concluída", answered.
                           ProgramRun::waitFor([&] { return program.visibleWindows().size() > 1; });
                           ProgramRun::keys({QStringLiteral("Return")});
                           return done;
                       }});
    // The text collection's hostile shapes, each the reference section, at 1 and 10 MB.
    const std::pair<const char*, QByteArray (*)(qsizetype)> shapes[] = {
        {"colour-per-run", HostileTitles::colourPerRun},
        {"field results", HostileTitles::repeatedFieldResults},
        {"code page per run", HostileTitles::codePagePerRun},
        {"brackets before", HostileTitles::bracketsBeforeTheSection},
    };
    for (const qsizetype megabytes : {1, 10})
        for (const auto& [name, shape] : shapes)
            all.push_back({name + QByteArray(" ") + QByteArray::number(megabytes) + " MB",
                           [shape, megabytes](const TempDataFolder& data) {
                               referenceTitle(data, shape(megabytes * 1'000'000));
                           },
                           enterReference});
    // The catalogue's hostile shapes at its size limit, their view opened as the user would.
    for (const LargeTitles::Case& large : LargeTitles::cases())
        all.push_back({"catalogue: " + QByteArray(large.name),
                       [large](const TempDataFolder& data) {
                           LargeTitles::writeOrdinary(data);
                           large.write(data, qsizetype(FileLimits::catalogue) - 4096);
                       },
                       [large](ProgramRun& program) { return openView(program, large); }});
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A name given runs only the cases whose names hold it.
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    std::printf("== the window's longest unanswered interval (a ping every 10 ms)\n");
    if (!ProgramRun::haveDisplay()) {
        std::printf("skipped: it pings a window on the X server in $DISPLAY\n");
        return 0;
    }
    QTemporaryDir desktop;
    double worstPicture = 0, worst = 0;
    QByteArray worstCase;
    for (const Case& c : cases()) {
        if (!c.name.contains(only))
            continue;
        TempDataFolder data;
        c.title(data);
        QTemporaryDir runtime;
        ProgramRun program(data, runtime.path());
        // The wallpaper goes to a desktop of the run's own.
        program.setEnvironment(QStringLiteral("XDG_DATA_HOME"), desktop.filePath("data"));
        program.setEnvironment(QStringLiteral("XDG_CONFIG_HOME"), desktop.filePath("config"));
        program.setEnvironment(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        program.setEnvironment(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        program.start();
        if (!program.waitForArt()) {
            std::printf("%-34s the program did not show its window\n", c.name.constData());
            continue;
        }
        WindowPinger pinger(program.waitForWindow());
        if (!pinger.running() || !pinger.waitForAnswers(5, 5s)) {
            std::printf("%-34s the window takes no pings\n", c.name.constData());
            continue;
        }
        if (c.before && !c.before(program)) {
            std::printf("%-34s did not get ready\n", c.name.constData());
            continue;
        }
        pinger.restart();
        QThread::msleep(1000);
        const double idle = pinger.longestUnanswered();
        pinger.restart();
        QElapsedTimer clock;
        clock.start();
        const bool done = c.work(program);
        const double took = double(clock.elapsed());
        const double longest = pinger.longestUnanswered();
        std::printf("%-34s %s longest unanswered %8.1f ms   idle %6.1f ms   whole %7.0f ms   "
                    "ratio to the %g ms floor %6.2f\n",
                    c.name.constData(), done ? "    " : "(did not end)", longest, idle, took,
                    floorMilliseconds, longest / floorMilliseconds);
        std::fflush(stdout);
        if (c.name.contains("MP") || c.name.contains("scans"))
            worstPicture = std::max(worstPicture, longest);
        if (longest > worst) {
            worst = longest;
            worstCase = c.name;
        }
    }
    std::printf("the pictures' longest unanswered interval: %.1f ms, %s the %g ms floor\n",
                worstPicture, worstPicture <= floorMilliseconds ? "within" : "PAST",
                floorMilliseconds);
    std::printf("every case's longest unanswered interval: %.1f ms (%s), %s the %g ms floor\n",
                worst, worstCase.constData(), worst <= floorMilliseconds ? "within" : "PAST",
                floorMilliseconds);
    std::fflush(nullptr);
    std::_Exit(0);
}
