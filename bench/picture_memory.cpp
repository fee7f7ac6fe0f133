// Peak memory of one picture load, and of the load followed by the full-screen fit, as a
// ratio over what the pictures themselves need (the decoded picture plus the fitted ones).
//   picture_memory make <folder>              writes the bench photos
//   picture_memory measure <file> load|fullscreen
// The worst pictures inside the decode budgets, each loaded while a 100-megapixel picture is
// held from the load before, as the views hold it: the time of the load against that first one
// (the floor: one pass over the same pixels), and the process's peak against a gigabyte.
//   picture_memory worst            lists the cases
//   picture_memory worst <case>     measures one (one process a case, for its own peak)

#include "bench/photo_maker.h"

#include "base/picture_limits.h"
#include "media/picture_fit.h"
#include "media/jpeg_decoder.h"
#include "controls/picture_box.h"
#include "controls/picture_load.h"

#include "tests/support/jpeg_maker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

qint64 peakBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

qint64 currentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return qint64(resident) * sysconf(_SC_PAGESIZE);
}

qint64 pictureBytes(const QPixmap& pixmap)
{
    return qint64(pixmap.width()) * pixmap.height() * ((pixmap.depth() + 7) / 8);
}

// As many scans as the work budget allows at this size, within the scan limit.
int mostScans(QSize size, bool arithmetic = false)
{
    return PictureLimits::mostScans(static_cast<long long>(size.width()) * size.height(),
                                    arithmetic);
}

struct WorstCase {
    const char* name;
    std::function<QByteArray()> make;
};

const QSize limitSize(10000, 10000);

const WorstCase worstCases[] = {
    {"progressive-100MP-most-scans",
     [] { return jpegWithEmptyScans(limitSize, mostScans(limitSize)); }},
    {"progressive-greyscale-100MP-most-scans",
     [] {
         return jpegWithEmptyScans(limitSize, mostScans(limitSize),
                                   JpegKind::ProgressiveGreyscale);
     }},
    // At the pixel limit the work budget leaves it fewer scans than its own ten: the largest
    // that has them all.
    {"arithmetic-progressive-83MP-most-scans",
     [] {
         return jpegWithEmptyScans({9100, 9100}, mostScans({9100, 9100}, true),
                                   JpegKind::ArithmeticProgressive);
     }},
    {"progressive-cmyk-100MP-most-scans",
     [] { return jpegWithEmptyScans(limitSize, mostScans(limitSize), JpegKind::ProgressiveCmyk); }},
    {"arithmetic-progressive-cmyk-100MP-most-scans",
     [] {
         return jpegWithEmptyScans(limitSize, mostScans(limitSize, true),
                                   JpegKind::ArithmeticProgressiveCmyk);
     }},
    // The largest four-ink progressive pictures whose coefficients fit the memory budget.
    {"progressive-cmyk-55MP-most-scans",
     [] {
         return jpegWithEmptyScans({7400, 7400}, mostScans({7400, 7400}),
                                   JpegKind::ProgressiveCmyk);
     }},
    {"arithmetic-progressive-cmyk-55MP-most-scans",
     [] {
         return jpegWithEmptyScans({7400, 7400}, mostScans({7400, 7400}, true),
                                   JpegKind::ArithmeticProgressiveCmyk);
     }},
    {"cmyk-100MP", [] { return jpegWithLargerFrame(limitSize, JpegKind::Cmyk); }},
    {"ycck-100MP", [] { return jpegWithLargerFrame(limitSize, JpegKind::Ycck); }},
    {"arithmetic-100MP", [] { return jpegWithLargerFrame(limitSize, JpegKind::Arithmetic); }},
    {"greyscale-100MP", [] { return jpegWithLargerFrame(limitSize, JpegKind::Greyscale); }},
    {"baseline-100MP", [] { return jpegWithLargerFrame(limitSize, JpegKind::Baseline); }},
};

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the bench picture");
}

int measureWorst(const char* name)
{
    const WorstCase* chosen = nullptr;
    for (const WorstCase& c : worstCases)
        if (std::strcmp(c.name, name) == 0)
            chosen = &c;
    if (!chosen) {
        std::fprintf(stderr, "no case %s\n", name);
        return 2;
    }
    QTemporaryDir folder;
    const QString held = folder.filePath(QStringLiteral("held.jpg"));
    const QString worst = folder.filePath(QStringLiteral("worst.jpg"));
    write(held, jpegWithLargerFrame(limitSize, JpegKind::Baseline));
    write(worst, chosen->make());

    JpegDecoder loader;
    QImage current;
    PictureBox box;
    box.resize(387, 345);
    box.setCenter(true);
    QElapsedTimer clock;
    clock.start();
    loadPicture(loader, current, box, [&] { return held; });
    const double floor = double(clock.nsecsElapsed()) / 1e9;
    if (!box.hasPicture()) {
        std::fprintf(stderr, "the held picture did not load\n");
        return 1;
    }
    clock.restart();
    loadPicture(loader, current, box, [&] { return worst; });
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double peak = double(peakBytes()) / 1e6;
    std::printf("%-46s %-7s %6.2f s (%5.1fx the 100 MP floor of %.2f s), peak %6.0f MB "
                "(%.2f of 1 GB)\n",
                name, box.hasPicture() ? "shown" : "damaged", seconds, seconds / floor, floor,
                peak, peak / 1000.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "make") == 0) {
        writeBenchPhotos(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "worst") == 0) {
        if (argc == 3)
            return measureWorst(argv[2]);
        for (const WorstCase& c : worstCases)
            std::printf("%s\n", c.name);
        return 0;
    }
    if (argc != 4 || std::strcmp(argv[1], "measure") != 0) {
        std::fprintf(stderr, "usage: %s make <folder> | measure <file> load|fullscreen\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    const bool fullScreen = std::strcmp(argv[3], "fullscreen") == 0;

    JpegDecoder loader;
    QImage current;
    PictureBox box;
    box.resize(387, 345);
    box.setCenter(true);
    PictureBox screen;
    screen.resize(1920, 1080);
    screen.setCenter(true);

    // A first small load brings in the decoder's code and Qt's lazily made parts, which are
    // no cost of the picture measured.
    {
        QTemporaryDir folder;
        const QString warmUp = folder.filePath(QStringLiteral("warm.jpg"));
        QFile file(warmUp);
        file.open(QIODevice::WriteOnly);
        file.write(makeJpeg(photoLikePicture({64, 48})));
        file.close();
        JpegDecoder small;
        QImage picture;
        loadPicture(small, picture, box, [&] { return warmUp; });
        fitIntoBox(picture, screen);
        box.clearPicture();
        screen.clearPicture();
    }

    const qint64 before = currentBytes();
    loadPicture(loader, current, box, [&] { return path; });
    if (!box.hasPicture()) {
        std::fprintf(stderr, "cannot load %s\n", argv[2]);
        return 1;
    }
    qint64 needed = current.sizeInBytes() + pictureBytes(box.picture());
    if (fullScreen) {
        fitIntoBox(current, screen);
        needed += pictureBytes(screen.picture());
    }
    const qint64 peak = peakBytes() - before;
    std::printf("%-10s %6.1f MB peak over %6.1f MB of pictures: ratio %.3f (goal 1.10)\n", argv[3],
                double(peak) / 1e6, double(needed) / 1e6, double(peak) / double(needed));
    return 0;
}
