// The first print after start loads the print module and sets up the run's printer; a later
// print finds both loaded. Each is timed from the call until the job is with the spooler, the
// first in a process of its own each time, against the later prints of that process.
//
// Usage: print_load [starts]   (needs a print server with a default queue; 7 starts by default)
#include "media/module_load.h"
#include "media/print_front.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One start: the first print, then three more on the same printer; prints the four times.
int printOnce(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Modules::setFolder(QStringLiteral(QUINTARAL_MODULE_FOLDER));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    PrintFront front(nullptr, QStringLiteral("print_load"));
    try {
        for (int print = 0; print < 4; ++print) {
            QElapsedTimer clock;
            clock.start();
            front.printImage(picture);
            std::printf("%.3f\n", double(clock.nsecsElapsed()) / 1e6);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "print_load: %s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0)
        return printOnce(argc, argv);
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<double> first, later;
    for (int start = 0; start < starts; ++start) {
        QProcess once;
        once.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        once.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--once")});
        if (!once.waitForFinished(60000) || once.exitCode() != 0) {
            std::fprintf(stderr, "print_load: a print failed\n");
            return 1;
        }
        const QList<QByteArray> times = once.readAllStandardOutput().trimmed().split('\n');
        for (qsizetype i = 0; i < times.size(); ++i)
            (i == 0 ? first : later).push_back(times[i].toDouble());
    }
    std::printf("a print until its job is with the spooler, median of %d starts\n", starts);
    std::printf("  first after start  %8.2f ms  (loads the print module, sets up the printer)\n",
                median(first));
    std::printf("  a later one        %8.2f ms\n", median(later));
    std::printf("  ratio              %8.2f x\n", median(first) / median(later));
    return 0;
}
