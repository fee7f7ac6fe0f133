#pragma once

#include <QImage>
#include <QSize>

class PictureBox;

// The largest size with the picture's aspect that fits the box (one side equals the box's).
QSize fittedSize(QSize picture, QSize box);

// source scaled by nearest neighbour to fittedSize in a box of that size, 32-bit; needs no
// widget, so that a worker thread can make it. Throws Error "Bitmap image is not valid" when
// source holds no picture.
QImage fittedImage(const QImage& source, QSize box);

// Clears the box, then gives it fittedImage for its size, in the screen's format. Throws as
// fittedImage does.
void fitIntoBox(const QImage& source, PictureBox& box);

// Source scaled to fittedSize(source, box) by nearest neighbour, as fitIntoBox shows it.
QImage fittedPicture(const QImage& source, QSize box);
