// Peak memory of one picture load, and of the load followed by the full-screen fit, as a
// ratio over what the pictures themselves need (the decoded picture plus the fitted ones).
//   picture_memory make <folder>              writes the bench photos
//   picture_memory measure <file> load|fullscreen

#include "bench/photo_maker.h"

#include "media/picture_fit.h"
#include "media/jpeg_decoder.h"
#include "controls/picture_box.h"
#include "controls/picture_load.h"

#include "tests/support/jpeg_maker.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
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
