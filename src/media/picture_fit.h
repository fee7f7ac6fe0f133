#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// The geometry of showing and printing a picture, and its scaling, with no widget: the picture
// box's fit (controls/picture_load.h) and the printing (media/printing.h) build on it.

// The largest size with the picture's aspect that fits the box (one side equals the box's).
QSize fittedSize(QSize picture, QSize box);

// Where a picture lands on the printable area: the largest size with the picture's aspect,
// centred, an odd pixel of slack going to the right or the bottom.
QRect printedPlace(QSize picture, QSize printable);

// source scaled by nearest neighbour to fittedSize in a box of that size, 32-bit and opaque; a
// worker thread can make it. Throws Error "Bitmap image is not valid" when source holds no
// picture, "Out of memory" when the scaled one cannot be made.
QImage fittedImage(const QImage& source, QSize box);
