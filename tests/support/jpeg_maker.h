#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// JPEG files made by the tests with libjpeg's encoder.
enum class JpegKind { Baseline, Greyscale, Progressive, Arithmetic, Cmyk, Ycck };

// Cmyk and Ycck files carry the Adobe marker and store inverted CMYK, as Photoshop writes
// them. Throws std::runtime_error when libjpeg refuses.
QByteArray makeJpeg(const QImage& picture, JpegKind kind = JpegKind::Baseline, int quality = 90);
// A picture of one colour with a contrasting frame one pixel wide, so edges are testable.
QImage framedPicture(QSize size, QColor fill, QColor frame = Qt::white);
