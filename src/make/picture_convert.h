#pragma once

#include <QImage>
#include <QString>

// A title's picture from any picture file Qt reads: a JPEG that the program's decoder shows as
// it should is copied byte for byte; one whose EXIF orientation asks for a turn (the program
// shows pictures as stored) is turned upright and written anew, without the tag; any other is
// written as a baseline JPEG.
namespace PictureConvert {

// The quality of the JPEGs this writes, on libjpeg's scale of 1 to 100.
inline constexpr int quality = 90;

enum class Outcome { Copied, Turned, Converted };

// Writes the picture of source into target (which must not exist). Throws Error with a text
// that names no file (the caller names it): the picture cannot be read, is damaged, or is over
// the program's limits.
Outcome make(const QString& source, const QString& target);

// Writes image as a baseline JPEG at quality: 8-bit grey stays grey, anything else becomes RGB
// on black. Throws Error when the file cannot be written.
void writeJpeg(const QImage& image, const QString& target);

} // namespace PictureConvert
