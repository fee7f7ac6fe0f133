#pragma once

#include <QImage>
#include <QSize>

class PictureBox;

// The largest size with the picture's aspect that fits the box (one side equals the box's).
QSize fittedSize(QSize picture, QSize box);

// Clears the box, then gives it source scaled to fittedSize by nearest neighbour, in the
// screen's format. Throws Error "Bitmap image is not valid" when source holds no picture.
void fitIntoBox(const QImage& source, PictureBox& box);

// Source scaled to fittedSize(source, box) by nearest neighbour, as fitIntoBox shows it.
QImage fittedPicture(const QImage& source, QSize box);
