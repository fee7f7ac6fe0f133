#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Photo-like pictures for the picture benchmarks: soft gradients, edges and fine noise,
// so the decoder meets the detail of a real photo rather than flat colour.
QImage photoLikePicture(QSize size);

// The photos every picture benchmark uses, by name ("2MP", "12MP"), as JPEG files of quality 90.
struct BenchPhoto {
    const char* name;
    QSize size;
};
inline constexpr BenchPhoto benchPhotos[] = {{"2MP", {1632, 1224}}, {"12MP", {4000, 3000}}};

// Writes each bench photo as <folder>/<name>.jpg unless it is already there.
void writeBenchPhotos(const QString& folder);
QString benchPhotoPath(const QString& folder, const BenchPhoto& photo);
