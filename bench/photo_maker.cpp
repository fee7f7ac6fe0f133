#include "bench/photo_maker.h"

#include "tests/support/jpeg_maker.h"

#include <QFile>

#include <cmath>
#include <stdexcept>

QImage photoLikePicture(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    const int w = size.width(), h = size.height();
    quint32 state = 0x9e3779b9u;
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        const double fy = double(y) / h;
        for (int x = 0; x < w; ++x) {
            const double fx = double(x) / w;
            state = state * 1664525u + 1013904223u;
            const int noise = int(state >> 28) - 8; // fine grain, -8..7
            // Large soft shapes with a few hard edges, like sky, hills and buildings.
            const double wave = 40 * std::sin(fx * 9.0 + fy * 3.0) * std::cos(fy * 7.0);
            const bool building =
                (x / (w / 12)) % 3 == 1 && fy > 0.45 + 0.2 * std::sin(x / double(w / 12));
            const double r = building ? 90 + 30 * fy : 60 + 150 * fy + wave;
            const double g = building ? 80 + 20 * fx : 120 + 80 * (1 - fy) - wave / 2;
            const double b = building ? 70 : 200 - 120 * fy + wave / 3;
            row[3 * x] = uchar(std::clamp(int(r) + noise, 0, 255));
            row[3 * x + 1] = uchar(std::clamp(int(g) + noise, 0, 255));
            row[3 * x + 2] = uchar(std::clamp(int(b) + noise, 0, 255));
        }
    }
    return image;
}

QString benchPhotoPath(const QString& folder, const BenchPhoto& photo)
{
    return folder + '/' + QString::fromLatin1(photo.name) + QStringLiteral(".jpg");
}

void writeBenchPhotos(const QString& folder)
{
    for (const BenchPhoto& photo : benchPhotos) {
        const QString path = benchPhotoPath(folder, photo);
        if (QFile::exists(path))
            continue;
        const QByteArray bytes = makeJpeg(photoLikePicture(photo.size), JpegKind::Baseline, 90);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + path.toStdString());
    }
}
