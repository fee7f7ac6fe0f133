// Time from process start to the first painted frame on the X server: the program on the
// sample title against a minimal Qt Widgets window, alternated in one run, printed as a ratio,
// with the shared libraries each has mapped at that frame. Then, with an audio server, the time
// from the click on Ouvir Som to the program's stream on the server, for the first sound after
// start (which loads the sound module) against a later one.
//
// Usage: startup_bench <program> <floor program> [runs]   (needs $DISPLAY; 41 runs by default)
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <vector>

namespace {

QColor pixelAt(Display* display, QPoint at)
{
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), at.x(), at.y(), 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return {};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return QColor(int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff));
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
               + std::abs(a.blue() - b.blue())
           <= 6;
}

// The shared libraries a process has mapped, each file once.
int mappedLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    QSet<QByteArray> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0 && line.mid(slash).contains(".so"))
            files.insert(line.mid(slash));
    }
    return int(files.size());
}

struct Frame {
    // Milliseconds from start until the probe shows the expected colour; -1 on a timeout.
    double milliseconds = -1;
    // Shared libraries mapped at that moment.
    int libraries = -1;
};

// Starts program and waits for its first frame; the process is left running when keep is given.
Frame timeToFrame(Display* display, const QString& program, const QProcessEnvironment& environment,
                  QPoint probe, QColor expected, QProcess* keep = nullptr)
{
    // The screen must not already show the colour, or the first frame could not be told apart;
    // a window that stays (a window manager slow to let a killed one go) ends the run.
    QElapsedTimer clear;
    clear.start();
    while (near(pixelAt(display, probe), expected)) {
        if (clear.elapsed() > 10000)
            return {};
        QThread::msleep(5);
    }
    QProcess own;
    QProcess& process = keep ? *keep : own;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    Frame frame;
    while (clock.elapsed() < 20000) {
        if (near(pixelAt(display, probe), expected)) {
            frame.milliseconds = double(clock.nsecsElapsed()) / 1e6;
            frame.libraries = mappedLibraries(process.processId());
            break;
        }
        QThread::usleep(500);
    }
    if (!keep) {
        process.kill();
        process.waitForFinished(5000);
    }
    return frame;
}

void xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(5000);
}

void click(QPoint at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

// A click where the pointer is, sent at once: xdotool's own click takes a tenth of a second.
void clickNow(Display* display)
{
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

// The audio server's news of new playback streams, as pactl subscribe prints it.
class StreamWatch {
public:
    StreamWatch()
    {
        watch_.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
        watch_.waitForStarted(5000);
    }
    ~StreamWatch()
    {
        watch_.kill();
        watch_.waitForFinished(5000);
    }
    // Forgets what has been told so far.
    void drain()
    {
        watch_.waitForReadyRead(0);
        watch_.readAllStandardOutput();
        pending_.clear();
    }
    // Milliseconds from start() until a new stream is told of; -1 after five seconds.
    double timeToStream(const std::function<void()>& start)
    {
        drain();
        QElapsedTimer clock;
        clock.start();
        start();
        while (clock.elapsed() < 5000) {
            if (watch_.waitForReadyRead(1))
                pending_ += watch_.readAllStandardOutput();
            if (pending_.contains("'new' on sink-input"))
                return double(clock.nsecsElapsed()) / 1e6;
        }
        return -1;
    }

private:
    QProcess watch_;
    QByteArray pending_;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <program> <floor program> [runs]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_bench: no X server in $DISPLAY\n");
        return 2;
    }
    // Single starts differ by a tenth on a busy desktop: a median of 41 keeps the ratio's own
    // spread to a few hundredths.
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 41;
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString floorProgram = QString::fromLocal8Bit(argv[2]);
    const QImage art(QFileInfo(program).absolutePath() + QStringLiteral("/title/art/fundo.png"));
    if (art.isNull()) {
        std::fprintf(stderr, "startup_bench: the background art is not built beside %s\n", argv[1]);
        return 2;
    }
    const Screen* screen = DefaultScreenOfDisplay(display);
    const QPoint centre(WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2);
    const QPoint panel(centre.x() - 320, centre.y() - 240);
    // A point of the art far from black, the root window's colour and the floor's.
    const QPoint artProbe(320, 20);

    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));

    std::vector<double> real, floor;
    int realLibraries = 0, floorLibraries = 0;
    // A first pair that is not counted: the first start after a build reads its files from disk.
    for (int run = -1; run < runs; ++run) {
        const Frame f =
            timeToFrame(display, floorProgram, environment, centre, QColor(0x12, 0x34, 0x56));
        const Frame r =
            timeToFrame(display, program, environment, panel + artProbe, art.pixelColor(artProbe));
        if (f.milliseconds < 0 || r.milliseconds < 0) {
            std::fprintf(stderr, "startup_bench: a program never painted its first frame, or an "
                                 "old frame stayed on the screen\n");
            return 1;
        }
        if (run < 0)
            continue;
        floor.push_back(f.milliseconds);
        real.push_back(r.milliseconds);
        floorLibraries = f.libraries;
        realLibraries = r.libraries;
    }
    const double realMedian = median(real);
    const double floorMedian = median(floor);
    std::printf("start to first frame, median of %d alternated runs\n", runs);
    std::printf("  minimal Qt window  %8.1f ms  %3d shared libraries mapped\n", floorMedian,
                floorLibraries);
    std::printf("  quintaral          %8.1f ms  %3d shared libraries mapped\n", realMedian,
                realLibraries);
    std::printf("  ratio              %8.2f x  (goal: at most 1.10 x)\n", realMedian / floorMedian);

    // The first Ouvir Som after start loads the sound module; a later one finds it loaded.
    QProcess info;
    info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    if (!info.waitForFinished(5000) || info.exitCode() != 0) {
        std::printf("first Ouvir Som: skipped, no audio server (bench/run_startup.sh starts one)\n");
        XCloseDisplay(display);
        return 0;
    }
    constexpr int soundRuns = 5;
    std::vector<double> first, later;
    StreamWatch streams;
    for (int run = 0; run < soundRuns; ++run) {
        QProcess quintaral;
        if (timeToFrame(display, program, environment, panel + artProbe, art.pixelColor(artProbe),
                        &quintaral)
                .milliseconds < 0)
            return 1;
        click(panel + QPoint(14 + 60, 187 + 14));       // Documentos
        QThread::msleep(300);
        click(panel + QPoint(240 + 55 + 100, 55 + 10)); // the category list
        QThread::msleep(300);
        xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
        QThread::msleep(300);
        const QPoint ouvir = panel + QPoint(240 + 63 + 20, 440 + 10);
        xdotool({QStringLiteral("mousemove"), QString::number(ouvir.x()),
                 QString::number(ouvir.y())});
        first.push_back(streams.timeToStream([&] { clickNow(display); }));
        // Past the double-click time, so that the second click is a click of its own.
        QThread::msleep(1000);
        later.push_back(streams.timeToStream([&] { clickNow(display); }));
        quintaral.kill();
        quintaral.waitForFinished(5000);
    }
    const double firstMedian = median(first), laterMedian = median(later);
    std::printf("click on Ouvir Som to the program's stream on the audio server, median of %d\n",
                soundRuns);
    std::printf("  first after start  %8.1f ms  (loads the sound module)\n", firstMedian);
    std::printf("  a later one        %8.1f ms\n", laterMedian);
    std::printf("  ratio              %8.2f x\n", firstMedian / laterMedian);
    XCloseDisplay(display);
    return 0;
}
