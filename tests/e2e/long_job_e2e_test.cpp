#include "base/file_limits.h"
#include "base/picture_limits.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/x_test_windows.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/large_titles.h"
#include "tests/support/print_queue.h"
#include "tests/support/real_part.h"
#include "tests/support/window_pinger.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// No job holds the GUI thread longer than this.
constexpr double answerBound = 100;

const QColor fill(40, 120, 40);

// The real program's long jobs under the busy notice, while an X client of the test pings the
// main window every 10 ms as the window manager does.
class LongJobE2eTest : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display"); }

    void start()
    {
        program = std::make_unique<ProgramRun>(data, runtime.path());
        // The wallpaper goes to a desktop of the test's own.
        program->setEnvironment("XDG_DATA_HOME", dataHome.path());
        program->setEnvironment("XDG_CONFIG_HOME", configHome.path());
        program->setEnvironment("GSETTINGS_BACKEND", "keyfile");
        program->setEnvironment("XDG_CURRENT_DESKTOP", "GNOME");
        program->start();
        ASSERT_TRUE(program->waitForArt());
        pinger = std::make_unique<WindowPinger>(program->waitForWindow());
        ASSERT_TRUE(pinger->running()) << "the window takes no pings";
        ASSERT_TRUE(pinger->waitForAnswers(5, 5s));
    }

    // The program on a reference section of 20,000 paragraphs, shown in its view.
    void startOnALongReferenceText()
    {
        data.writeCatalog("[estados]\n");
        data.writeFile(QStringLiteral("quintaral.rtf"), LargeTitles::longReference(20000));
        ASSERT_NO_FATAL_FAILURE(start());
        ProgramRun::click(program->panel() + QPoint(14 + 60, 240 + 14)); // Referência Histórica
        const QRect page(program->panel() + QPoint(240 + 4 + 4, 32 + 4), QSize(360, 380));
        ASSERT_FALSE(ProgramRun::waitForScreen(
                         [&](const QImage& shown) { return textShowsIn(shown, page); }, 30000)
                         .isNull());
    }

    // The longest the window went unanswered from a click at `at`, or from when the notice is
    // seen, until done holds and the notice has gone.
    enum class From { Click, Notice };
    double untilDone(QPoint at, From from, const std::function<bool()>& done)
    {
        pinger->restart();
        ProgramRun::click(at);
        if (from == From::Notice) {
            EXPECT_TRUE(ProgramRun::waitFor([&] { return noticeShows(); })) << "no notice came";
            pinger->restart();
        }
        EXPECT_TRUE(ProgramRun::waitFor([&] { return done() && !noticeShows(); }, 60000))
            << "the job did not end";
        EXPECT_GT(pinger->answered(), 0);
        return pinger->longestUnanswered();
    }

    // Whether a window of the notice's size shows: the completion message may follow it.
    bool noticeShows()
    {
        for (const qulonglong window : program->visibleWindows())
            if (ProgramRun::windowGeometry(window).size() == QSize(264, 51))
                return true;
        return false;
    }

    QString gsettingsGet(const QString& key) const
    {
        QProcess get;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", configHome.path());
        environment.insert("GSETTINGS_BACKEND", "keyfile");
        get.setProcessEnvironment(environment);
        get.start("gsettings", {"get", "org.gnome.desktop.background", key});
        get.waitForFinished();
        return QString::fromUtf8(get.readAllStandardOutput()).trimmed();
    }

    TempDataFolder data;
    QTemporaryDir runtime;
    QTemporaryDir dataHome;
    QTemporaryDir configHome;
    std::unique_ptr<ProgramRun> program;
    std::unique_ptr<WindowPinger> pinger;
};

} // namespace

// The fit, the bitmap file and the desktop's four commands: the desktop takes the picture, as
// before.
TEST_F(LongJobE2eTest, TheWindowAnswersWhileTheWallpaperIsSet)
{
    data.writeCatalog(QStringLiteral("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Rio\n"
                                     "figura1=am01.jpg\n"));
    data.writeFile("imagens/am01.jpg", makeJpeg(framedPicture({4000, 3000}, fill, fill)));
    start();
    const QPoint panel = program->panel();
    ProgramRun::click(panel + QPoint(14 + 60, 133 + 14)); // Conheça o Brasil
    ASSERT_TRUE(ProgramRun::waitForPixel(panel + QPoint(240 + 5 + 193, 88 + 172), fill));

    const QString file = dataHome.filePath("quintaral/Quintaral.bmp");
    const QString uri = "'" + QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + "'";
    // Too short for the notice to be seen for sure: measured from the click.
    EXPECT_LT(untilDone(panel + QPoint(240 + 7 + 50, 440 + 12), From::Click,
                        [&] { return gsettingsGet("picture-uri") == uri; }),
              answerBound);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(gsettingsGet("picture-uri-dark"), uri);
}

// A long text laid out and spooled: every page printed, as before.
TEST_F(LongJobE2eTest, TheWindowAnswersWhileALongTextPrints)
{
    SKIP_WITHOUT_PART(PrintQueue::available(), "print");
    ASSERT_NO_FATAL_FAILURE(startOnALongReferenceText());
    const QPoint panel = program->panel();
    const int before = PrintQueue::lastJob();

    // From the click: the job reads its own document of the text on its worker.
    EXPECT_LT(untilDone(panel + QPoint(240 + 274 + 50, 440 + 12), From::Click,
                        [&] { return PrintQueue::lastJob() != before; }),
              answerBound);
    const PrintQueue::Job job = PrintQueue::waitForJobAfter(before);
    EXPECT_TRUE(job.completed);
    EXPECT_EQ(job.title, QStringLiteral("Quintaral"));
    EXPECT_GT(PrintQueue::pageCount(PrintQueue::outputFile()), 100);
}

// A long text copied whole: its formats are made on a worker, the window answering meanwhile,
// and then another program reads the text from the X clipboard.
TEST_F(LongJobE2eTest, TheWindowAnswersWhileALongTextIsCopied)
{
    ASSERT_NO_FATAL_FAILURE(startOnALongReferenceText());
    const QPoint panel = program->panel();

    // Until another program reads the whole text from the clipboard, the window's serving of it
    // included.
    QByteArray copied;
    EXPECT_LT(untilDone(panel + QPoint(240 + 140 + 50, 440 + 12), From::Click,
                        [&] {
                            copied = ProgramRun::clipboard(QStringLiteral("UTF8_STRING"));
                            return copied.count('\n') >= 20000 - 1;
                        }),
              answerBound);
    const QStringList lines = QString::fromUtf8(copied).trimmed().split('\n');
    EXPECT_EQ(lines.size(), 20000);
    EXPECT_EQ(lines.front(), QString::fromUtf8("O rio corre para o mar, e a história segue."));
    EXPECT_EQ(lines.back(), lines.front());
}

// All of a long text selected by key: the selection's formats wait until another program asks
// for one, so the window answers throughout; then other programs read the primary selection's
// text, and its HTML, made on a worker while the window answers.
TEST_F(LongJobE2eTest, TheWindowAnswersWhileALongTextIsSelectedAndRead)
{
    ASSERT_NO_FATAL_FAILURE(startOnALongReferenceText());
    const QPoint panel = program->panel();
    ProgramRun::click(panel + QPoint(240 + 4 + 100, 32 + 4 + 100)); // into the text
    ASSERT_TRUE(ProgramRun::waitFor([&] { return pinger->answered() > 0; }));

    pinger->restart();
    ProgramRun::keys({"ctrl+a"});
    QByteArray selected;
    EXPECT_TRUE(ProgramRun::waitFor(
        [&] {
            selected =
                ProgramRun::clipboard(QStringLiteral("UTF8_STRING"), QStringLiteral("primary"));
            return selected.count('\n') >= 20000 - 1;
        },
        60000));
    EXPECT_GT(pinger->answered(), 0);
    EXPECT_LT(pinger->longestUnanswered(), answerBound);
    const QStringList lines = QString::fromUtf8(selected).trimmed().split('\n');
    EXPECT_EQ(lines.size(), 20000);
    EXPECT_EQ(lines.front(), QString::fromUtf8("O rio corre para o mar, e a história segue."));
    EXPECT_EQ(lines.back(), lines.front());

    pinger->restart();
    const QByteArray html =
        ProgramRun::clipboard(QStringLiteral("text/html"), QStringLiteral("primary"));
    EXPECT_GT(pinger->answered(), 0);
    EXPECT_LT(pinger->longestUnanswered(), answerBound);
    EXPECT_EQ(html.count("história segue."), 20000);

    // Another program takes the selection while the window makes a new one's HTML, for one
    // program that asks for the HTML alone and for one that asks for it first of several formats
    // at once: the request is answered, and the window goes on answering.
    const auto takenWhileAsked = [&](const std::function<bool()>& answered) {
        QThread::msleep(50); // the HTML begun
        QProcess taker;
        taker.start(QStringLiteral("xclip"), {"-selection", "primary", "-i", "-quiet"});
        ASSERT_TRUE(taker.waitForStarted());
        taker.write("outro");
        taker.waitForBytesWritten();
        taker.closeWriteChannel();
        EXPECT_TRUE(ProgramRun::waitFor([] {
            return ProgramRun::clipboard(QStringLiteral("UTF8_STRING"), QStringLiteral("primary"))
                   == "outro";
        }));
        EXPECT_TRUE(answered());
        pinger->restart();
        EXPECT_TRUE(pinger->waitForAnswers(5, 5s)) << "the window stopped answering";
        EXPECT_TRUE(program->hasWindow());
        taker.kill();
        taker.waitForFinished();
    };
    ProgramRun::keys({"ctrl+a"});
    QProcess reader;
    reader.start(QStringLiteral("xclip"), {"-selection", "primary", "-t", "text/html", "-o"});
    ASSERT_TRUE(reader.waitForStarted());
    takenWhileAsked([&] { return reader.waitForFinished(20000); });

    ProgramRun::keys({"ctrl+a"});
    ASSERT_TRUE(ProgramRun::waitFor([] {
        return ProgramRun::clipboard(QStringLiteral("UTF8_STRING"), QStringLiteral("primary"))
            .startsWith("O rio");
    }));
    const SeveralFormatsRequest request({"text/html", "UTF8_STRING", "text/plain"});
    takenWhileAsked([&] { return request.answered(20000); });
}

// The largest picture a title may hold, with as many scans as one decode may pass over: while it
// is read, decoded and fitted, the window answers and the picture before still shows; then the
// new one shows, as before.
TEST_F(LongJobE2eTest, TheWindowAnswersWhileTheLargestPictureLoads)
{
    data.writeCatalog(QStringLiteral("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Rio\n"
                                     "figura1=am01.jpg\nPaisagem2=Grande\nfigura2=am02.jpg\n"));
    data.writeFile("imagens/am01.jpg", makeJpeg(framedPicture({640, 480}, fill, fill)));
    const long long pixels = PictureLimits::pixels;
    data.writeFile("imagens/am02.jpg",
                   jpegWithEmptyScans({10000, 10000}, int(PictureLimits::scanPixels / pixels)));
    start();
    const QPoint panel = program->panel();
    const QPoint centre = panel + QPoint(240 + 5 + 193, 88 + 172);
    ProgramRun::click(panel + QPoint(14 + 60, 133 + 14)); // Conheça o Brasil
    ASSERT_TRUE(ProgramRun::waitForPixel(centre, fill));
    ProgramRun::click(panel + QPoint(240 + 55 + 150, 63 + 10)); // the picture list opens
    ASSERT_TRUE(ProgramRun::waitFor([&] { return program->visibleWindows().size() > 1; }));

    pinger->restart();
    ProgramRun::keys({QStringLiteral("Down"), QStringLiteral("Return")});
    // Scan data covers only a corner of the picture: the rest decodes as mid grey.
    const QColor grey(128, 128, 128);
    bool before = false;
    EXPECT_TRUE(ProgramRun::waitFor(
        [&] {
            const QColor shown = ProgramRun::screenshot().pixelColor(centre);
            before = before || near(shown, fill);
            return near(shown, grey, 8);
        },
        60000))
        << "the picture did not show";
    EXPECT_GT(pinger->answered(), 0);
    EXPECT_LT(pinger->longestUnanswered(), answerBound);
    EXPECT_TRUE(before) << "the picture before did not show while the new one decoded";
}

// Texts that take long to read or to lay out: the section is cut and read on a worker and laid
// out a slice at a time, the window answering throughout; the text shows from its start, as
// before, and what lies past the limits is left out.
TEST_F(LongJobE2eTest, TheWindowAnswersWhileALongOrHostileTextIsShown)
{
    const QString sectionStart = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\r\n[referencia]\\par\r\n");
    const QString heading = QStringLiteral("{\\b\\fs48 Hist\\'f3ria}\\par\r\n");
    const QString opening = sectionStart + heading;
    QString longText = opening;
    for (int i = 0; i < 80000; ++i)
        longText += QStringLiteral("O rio corre para o mar, e a hist\\'f3ria segue.\\par\r\n");
    QString scanHeavy = opening;
    for (int i = 0; i < 3; ++i)
        scanHeavy += QStringLiteral("{\\pict\\jpegblip ")
                     + QString::fromLatin1(jpegWithEmptyScans({5000, 5000}, 190).toHex())
                     + QStringLiteral("}O rio.\\par\r\n");
    // A colour of its own for every word, each a shade of red, in paragraphs of 2,500 words, then
    // a last paragraph in green; the colours in the section, which is all the view reads.
    constexpr int runs = 40000;
    QString colours = QStringLiteral("{\\colortbl;");
    for (int n = 0; n < runs; ++n)
        colours += QStringLiteral("\\red%1\\green%2\\blue%3;")
                       .arg(255 - n % 32)
                       .arg(n / 32 % 32 * 2)
                       .arg(n / 1024 * 2);
    colours += QStringLiteral("\\red0\\green150\\blue0;}");
    const QString end = QStringLiteral("{\\cf%1\\b\\fs48 Fim}\\par\r\n}").arg(runs + 1);
    QString manyRuns = sectionStart + colours + heading;
    for (int n = 1; n <= runs; ++n)
        manyRuns += (n % 2500 ? QStringLiteral("{\\cf%1 o rio }")
                              : QStringLiteral("{\\cf%1 o rio}\\par\r\n"))
                        .arg(n);
    manyRuns += end;
    // The same colours, one for every letter: past the changes of format a stretch of text
    // keeps, letters take the colour before them, and the layout sees few runs. A paragraph of
    // one colour longer than a stretch comes before the end, which then keeps its own green.
    const QString words = QStringLiteral("o rio corre ");
    QString everyLetter = sectionStart + colours + heading;
    for (int n = 1; n <= runs; ++n) {
        everyLetter += QStringLiteral("{\\cf%1 %2}").arg(n).arg(words[n % words.size()]);
        if (n % 2500 == 0)
            everyLetter += QStringLiteral("\\par\r\n");
    }
    everyLetter += QStringLiteral("{\\cf%1 %2}\\par\r\n").arg(runs).arg(words.repeated(400)) + end;
    const auto red = [](QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; };
    const auto green = [](QColor c) { return c.green() > 100 && c.red() < 80 && c.blue() < 80; };
    const struct {
        const char* name;
        QString collection;
        // Shown on the first screen below the heading, and at the end, if anything is checked.
        std::function<bool(QColor)> first, last;
    } cases[] = {{"80,000 paragraphs", longText + "}", {}, {}},
                 {"three pictures of 190 scans of 25 megapixels", scanHeavy + "}", {}, {}},
                 {"40,000 words of a colour each", manyRuns, red, green},
                 {"40,000 letters of a colour each", everyLetter, red, green}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.writeCatalog("[estados]\n");
        data.writeCollection(c.collection);
        start();
        const QPoint panel = program->panel();
        const QRect heading(panel + QPoint(240 + 4 + 4, 32 + 4), QSize(300, 40));
        pinger->restart();
        ProgramRun::click(panel + QPoint(14 + 60, 240 + 14)); // Referência Histórica
        EXPECT_FALSE(ProgramRun::waitForScreen(
                         [&](const QImage& shown) { return inkIn(shown, heading) > 300; }, 60000)
                         .isNull())
            << "the heading shows at the top";
        // The layout goes on past the first screen.
        QThread::msleep(1500);
        EXPECT_GT(pinger->answered(), 0);
        EXPECT_LT(pinger->longestUnanswered(), answerBound);
        const QRect text(panel + QPoint(240 + 4 + 4, 32 + 4 + 50), QSize(360, 340));
        const auto shows = [&](const std::function<bool(QColor)>& colour) {
            return !ProgramRun::waitForScreen(
                        [&](const QImage& shown) {
                            int count = 0;
                            for (int y = text.top(); y <= text.bottom(); ++y)
                                for (int x = text.left(); x <= text.right(); ++x)
                                    count += colour(shown.pixelColor(x, y));
                            return count > 300;
                        },
                        30000)
                        .isNull();
        };
        if (c.first) {
            EXPECT_TRUE(shows(c.first)) << "the first runs show in their colours";
            ProgramRun::click(text.center());
            ProgramRun::keys({QStringLiteral("ctrl+End")});
            EXPECT_TRUE(shows(c.last)) << "the last paragraph shows at the end";
        }
        program->kill();
        program.reset();
    }
}

// The hymn list at the catalogue's size limit, about 1.6 million entries: the catalogue is taken
// in and indexed as the documents open, the hymns are read and handed to their drop-down list as
// they are chosen, and the window answers throughout. The first hymn then shows; the last entry
// is the file's last number, reached only when the list holds every one.
TEST_F(LongJobE2eTest, TheWindowAnswersWhileTheLongestHymnListFills)
{
    const QByteArray last = "=Ultimo\r\n";
    QByteArray ini = "[estados]\r\n[Hinos]\r\n1=Primeiro\r\n";
    ini.reserve(qsizetype(FileLimits::catalogue));
    qsizetype count = 1;
    while (ini.size() + 16 + last.size() < qsizetype(FileLimits::catalogue))
        ini += QByteArray::number(++count) + "=h\r\n";
    ini += QByteArray::number(++count) + last;
    ASSERT_GT(count, 1'500'000);
    data.writeFile("quintaral.ini", ini);
    // An old file, as a title's is: a copy of a file changed just now is taken again.
    QFile file(data.filePath("quintaral.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                     QFileDevice::FileModificationTime);
    file.close();
    QString collection = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\r\n"
                                        "[Primeiro]\\par\r\n{\\b\\fs48 Primeiro}\\par\r\n"
                                        "[Ultimo]\\par\r\n{\\b\\fs48 Ultimo}\\par\r\n");
    for (int i = 0; i < 40; ++i)
        collection += QStringLiteral("O rio corre para o mar, e a hist\\'f3ria segue.\\par\r\n");
    data.writeCollection(collection + "}");
    start();
    const QPoint panel = program->panel();
    const QRect heading(panel + QPoint(240 + 4, 112 + 4), QSize(300, 40));
    const QRect below(panel + QPoint(240 + 4, 112 + 150), QSize(300, 100));

    pinger->restart();
    const QImage before = ProgramRun::screenshot();
    ProgramRun::click(panel + QPoint(14 + 60, 187 + 14)); // Documentos Históricos
    ASSERT_FALSE(ProgramRun::waitForStillScreen(before, 60000).isNull());
    ProgramRun::keys({QStringLiteral("Down"), QStringLiteral("Down")}); // Hinos
    EXPECT_FALSE(ProgramRun::waitForScreen(
                     [&](const QImage& shown) {
                         return inkIn(shown, heading) > 300 && inkIn(shown, below) == 0;
                     },
                     60000)
                     .isNull())
        << "the first hymn did not show";
    ProgramRun::keys({QStringLiteral("Tab"), QStringLiteral("End")}); // the list's last entry
    EXPECT_FALSE(ProgramRun::waitForScreen(
                     [&](const QImage& shown) {
                         return inkIn(shown, heading) > 300 && inkIn(shown, below) > 1000;
                     },
                     60000)
                     .isNull())
        << "the last hymn did not show";
    EXPECT_GT(pinger->answered(), 0);
    EXPECT_LT(pinger->longestUnanswered(), answerBound);
}
