#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// The program's art, embedded as resources in a raw form that is shown without decoding, so
// that the first frame does not wait for picture decoders.
namespace ArtResources {

// The picture of the given name (":/art/<name>.art"); a null picture when there is none.
QImage image(const QString& name);
QPixmap pixmap(const QString& name);

// Writes picture in the embedded form (the art program's side).
bool write(const QImage& picture, const QString& path);

} // namespace ArtResources
