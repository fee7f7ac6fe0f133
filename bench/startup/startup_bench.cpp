// Time from process start to the first painted frame on the X server: the program on the
// sample title against a minimal Qt Widgets window, alternated in one run, printed as a ratio.
//
// Usage: startup_bench <program> <floor program> [runs]   (needs $DISPLAY)
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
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

// Milliseconds from start until the probe shows the expected colour; -1 on a timeout.
double timeToFrame(Display* display, const QString& program, const QProcessEnvironment& environment,
                   QPoint probe, QColor expected)
{
    // The screen must not already show the colour, or the first frame could not be told apart.
    while (near(pixelAt(display, probe), expected))
        QThread::msleep(5);
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    double elapsed = -1;
    while (clock.elapsed() < 20000) {
        if (near(pixelAt(display, probe), expected)) {
            elapsed = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::usleep(500);
    }
    process.kill();
    process.waitForFinished(5000);
    return elapsed;
}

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
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;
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
    for (int run = 0; run < runs; ++run) {
        const double f =
            timeToFrame(display, floorProgram, environment, centre, QColor(0x12, 0x34, 0x56));
        const double r =
            timeToFrame(display, program, environment, panel + artProbe, art.pixelColor(artProbe));
        if (f < 0 || r < 0) {
            std::fprintf(stderr, "startup_bench: a program never painted its first frame\n");
            return 1;
        }
        floor.push_back(f);
        real.push_back(r);
    }
    const double realMedian = median(real);
    const double floorMedian = median(floor);
    std::printf("start to first frame, median of %d runs\n", runs);
    std::printf("  minimal Qt window  %8.1f ms\n", floorMedian);
    std::printf("  quintaral          %8.1f ms\n", realMedian);
    std::printf("  ratio              %8.2f x  (goal: at most 1.30 x)\n", realMedian / floorMedian);
    XCloseDisplay(display);
    return 0;
}
