#pragma once

#include <QByteArray>
#include <QImage>

// The pictures embedded in texts. Each is decoded within the limits of a picture file (its work,
// its memory), the pictures of one document share a budget of pixels and of work, and what the
// decoded pictures of all the documents open at once hold stays within one budget of memory,
// whichever thread reads them. Data decoded before and still held by a document is not decoded
// again: the documents share its picture, which is counted once.
namespace TextPictures {

enum class Kind { Png, Jpeg };

// What the pictures of all open documents may hold at once: two of the largest that Qt's reader
// decodes (128 MB) fit, and with the picture file shown and one decode under way it stays
// within a gigabyte.
inline constexpr qint64 heldBytes = 300'000'000;

// What is left for the pictures of one document to ask.
struct DocumentBudget {
    qint64 pixels;
    qint64 work; // pixels passed over, each scan of a JPEG file passing over its whole picture
    // Whether the pictures no document holds any more were let go for this one: once a document
    // is enough, however many of its pictures find no room.
    bool released = false;
};

// The picture of data, spending its pixels and its work from budget; a null picture, as for a
// damaged one, when it is damaged or past a limit or a budget, or when what the documents hold
// already leaves no room for it.
QImage decode(const QByteArray& data, Kind kind, DocumentBudget& budget);

// Our writer rendered image, a picture decoded here, as png: a document that reads that rendering
// shares the picture instead of decoding it again.
void rendered(const QImage& image, const QByteArray& png);

// What the decoded pictures held by documents come to now, in bytes.
qint64 held();

} // namespace TextPictures
