// The checker and the real program on titles of a hostile shape grown to the size limits, and
// on titles whose files lie far past their kind's size, each run under a 3 GB address-space cap
// (ulimit -v 3000000) against the same title at ordinary size in the same run: its time and peak
// memory, and their ratios. The program is started on the title under X ($DISPLAY with a window
// manager), the case's view opened and waited for until the screen holds still. Every run must
// end within 20 s and 1 GB, by no signal; the exit status is 1 when one does not.
// Usage: title_bench [case name part]   (no $DISPLAY: the checker alone)

#include "base/file_limits.h"
#include "tests/e2e/program_run.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/large_titles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 addressSpace = 3'000'000LL * 1024;
constexpr double mostSeconds = 20;
constexpr qint64 mostBytes = qint64(1) << 30;

struct Measure {
    double seconds = 0;
    qint64 peak = 0;   // bytes
    bool ended = true; // by itself, with no signal
    QString note;
};

// The checker on the folder, as a child under the cap: its time, peak and how it ended.
Measure runChecker(const QString& folder)
{
    Measure m;
    QElapsedTimer clock;
    clock.start();
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{rlim_t(addressSpace), rlim_t(addressSpace)};
        ::setrlimit(RLIMIT_AS, &limit);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const QByteArray path = folder.toLocal8Bit();
        ::execl(QUINTARAL_CHECK, QUINTARAL_CHECK, path.constData(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, WNOHANG, &usage) == 0) {
        if (clock.elapsed() > 120'000) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            m.note = QStringLiteral("did not end in 120 s");
            break;
        }
        ::usleep(5000);
    }
    m.seconds = double(clock.nsecsElapsed()) / 1e9;
    m.peak = qint64(usage.ru_maxrss) * 1024;
    if (WIFSIGNALED(status)) {
        m.ended = false;
        m.note = QStringLiteral("ended by signal %1").arg(WTERMSIG(status));
    } else if (WEXITSTATUS(status) > 1) {
        m.ended = false;
        m.note = QStringLiteral("exit status %1").arg(WEXITSTATUS(status));
    }
    return m;
}

const QPoint hotSpots[] = {{}, {74, 147}, {74, 201}, {74, 254}, {74, 309}};

// The program on the title, under the cap: the time from its start to its window, then to a
// still screen after the click on the case's section and the case's keys; its peak memory once
// there.
Measure runProgram(const TempDataFolder& title, const LargeTitles::Case& c)
{
    Measure m;
    const QTemporaryDir runtime;
    ProgramRun program(title, runtime.path());
    program.setAddressSpaceLimit(addressSpace);
    QElapsedTimer clock;
    clock.start();
    program.start();
    if (c.section == 0 ? !program.waitForWindow(60000) : !program.waitForArt(60000)) {
        m.ended = false;
        m.note = QStringLiteral("no window in 60 s");
        return m;
    }
    const auto settles = [&](const QImage& before) {
        if (ProgramRun::waitForStillScreen(before, 60000).isNull())
            m.note = QStringLiteral("the screen did not settle in 60 s");
    };
    if (c.section > 0) {
        QImage before = ProgramRun::screenshot();
        ProgramRun::click(program.panel() + hotSpots[c.section]);
        settles(before);
        if (!c.keys.isEmpty()) {
            before = ProgramRun::screenshot();
            ProgramRun::keys(c.keys);
            settles(before);
        }
    }
    m.seconds = double(clock.nsecsElapsed()) / 1e9;
    m.peak = program.peakResident();
    if (program.waitForExit(0) != -1 || !program.hasWindow()) {
        m.ended = false;
        m.note = QStringLiteral("the program ended");
    }
    return m;
}

bool within(const Measure& m)
{
    return m.ended && m.seconds <= mostSeconds && m.peak <= mostBytes;
}

void print(const char* who, const Measure& m, const Measure& peer)
{
    std::printf("  %-8s %7.2f s %8.1f MB   %6.2fx time %6.2fx memory%s%s\n", who, m.seconds,
                double(m.peak) / 1e6, m.seconds / std::max(peer.seconds, 0.01),
                double(m.peak) / double(std::max<qint64>(peer.peak, 1)),
                m.note.isEmpty() ? "" : "   ", qPrintable(m.note));
}

// Grows a file to size with a sparse tail: gigabytes that take no room on disk.
void growSparse(const TempDataFolder& title, const char* name, qint64 size)
{
    QFile(title.filePath(QString::fromLatin1(name))).resize(size);
}

std::vector<LargeTitles::Case> allCases()
{
    std::vector<LargeTitles::Case> all = LargeTitles::cases();
    all.push_back({"100,000 pictures in a folder",
                   [](const TempDataFolder& title, qsizetype) {
                       const QString folder = title.filePath(QStringLiteral("imagens historicas"));
                       const QByteArray jpeg = makeJpeg(framedPicture({64, 48}, Qt::darkBlue));
                       // Hard links, names of a few small files: a file system allows each file
                       // some tens of thousands.
                       QByteArray from;
                       for (int n = 0; n < 100'000; ++n) {
                           const QByteArray name =
                               (folder + QStringLiteral("/p%1.jpg").arg(n, 6, 10, QLatin1Char('0')))
                                   .toLocal8Bit();
                           if (n % 30'000 == 0) {
                               QFile file(QString::fromLocal8Bit(name));
                               file.open(QIODevice::WriteOnly);
                               file.write(jpeg);
                               from = name;
                           } else if (::link(from.constData(), name.constData()) != 0) {
                               std::fprintf(stderr, "cannot link %s\n", name.constData());
                           }
                       }
                   },
                   2,
                   {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down")}});
    all.push_back({"a picture of gigabytes",
                   [](const TempDataFolder& title, qsizetype) {
                       growSparse(title, "imagens/am01.jpg", 4'294'967'296);
                   },
                   1});
    all.push_back({"a text collection of gigabytes",
                   [](const TempDataFolder& title, qsizetype) {
                       growSparse(title, "quintaral.rtf", 2'684'354'560);
                   },
                   // Its outcome is the error box at the start.
                   0});
    all.push_back({"a catalogue of hundreds of megabytes",
                   [](const TempDataFolder& title, qsizetype) {
                       growSparse(title, "quintaral.ini", 629'145'600);
                   },
                   1});
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool live = ProgramRun::haveDisplay();

    const TempDataFolder plain;
    LargeTitles::writeOrdinary(plain);
    const Measure checkPeer = runChecker(plain.path());
    // Ordinary-size peers for each section the cases open.
    Measure programPeer[5];
    if (live)
        for (int section = 0; section <= 4; ++section)
            programPeer[section] = runProgram(plain, {"", nullptr, section});

    bool failed = false;
    const qsizetype bytes = qsizetype(FileLimits::catalogue) - 4096;
    for (const LargeTitles::Case& c : allCases()) {
        if (!only.isEmpty() && !QString::fromLatin1(c.name).contains(only))
            continue;
        const TempDataFolder title;
        LargeTitles::writeOrdinary(title);
        c.write(title, bytes);
        std::printf("%s\n", c.name);
        const Measure checker = runChecker(title.path());
        print("checker", checker, checkPeer);
        failed = failed || !within(checker);
        if (live) {
            const Measure program = runProgram(title, c);
            print("program", program, programPeer[c.section]);
            failed = failed || !within(program);
        }
        std::fflush(stdout);
    }
    if (failed)
        std::fprintf(stderr, "a case went past %.0f s or 1 GB, or ended by a signal\n",
                     mostSeconds);
    return failed ? 1 : 0;
}
