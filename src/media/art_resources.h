#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QtGlobal>

// The program's art, embedded as resources in a raw form that is shown without decoding, so
// that the first frame does not wait for picture decoders. The art program writes that form
// (title/art/art_writer.h).
namespace ArtResources {

// "QART", then width, height and QImage format as 32-bit little-endian numbers, then the rows.
inline constexpr char magic[4] = {'Q', 'A', 'R', 'T'};
inline constexpr qsizetype headerSize = 16;

// The picture of the given name (":/art/<name>.art"); a null picture when there is none.
QImage image(const QString& name);
QPixmap pixmap(const QString& name);

} // namespace ArtResources
