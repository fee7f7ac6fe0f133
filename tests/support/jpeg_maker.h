#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// JPEG files made by the tests with libjpeg's encoder.
enum class JpegKind {
    Baseline,
    Greyscale,
    Progressive,
    Arithmetic,
    Cmyk,
    Ycck,
    ProgressiveCmyk,
    ArithmeticProgressiveCmyk,
    ProgressiveGreyscale,
    ArithmeticProgressive,
};

// Cmyk, Ycck and the progressive CMYK files carry the Adobe marker and store inverted CMYK, as
// Photoshop writes them; the progressive CMYK files have one component a scan. Throws std::runtime_error
// when libjpeg refuses.
// sampling, when not 0, is every component's horizontal and vertical sampling factor (1 to 4).
QByteArray makeJpeg(const QImage& picture, JpegKind kind = JpegKind::Baseline, int quality = 90,
                    int sampling = 0);
// A progressive file of the given size, whose scan data covers only a corner, and whose last
// scan is repeated, empty, until the file has the given number of scans: each costs a pass over
// the whole picture and about ten bytes. kind is one of the progressive kinds.
QByteArray jpegWithEmptyScans(QSize size, int scans, JpegKind kind = JpegKind::Progressive);
// A sequential file (a kind that is not progressive) whose frame header says size while its
// data is that of 16 x 16 pixels: libjpeg decodes every block of the picture all the same.
QByteArray jpegWithLargerFrame(QSize size, JpegKind kind = JpegKind::Baseline);
// A picture of one colour with a contrasting frame one pixel wide, so edges are testable.
QImage framedPicture(QSize size, QColor fill, QColor frame = Qt::white);
