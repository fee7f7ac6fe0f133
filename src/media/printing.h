#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPrinter;
class QTextDocument;

// Where a picture lands on the printable area: the largest size with the picture's aspect,
// centred, an odd pixel of slack going to the right or the bottom.
QRect printedPlace(QSize picture, QSize printable);

// Prints bitmap alone on one page under the job title "Imagem de Bitmap", at printedPlace in
// the printable area's device pixels, stretched without smoothing. Throws Error when the
// printer or the spooler fails.
void printImage(QPrinter& printer, const QImage& bitmap);

// Prints the whole of document, laid out on the printable area without margins of its own,
// on as many pages as it needs, under the job title given.
void printText(QPrinter& printer, const QTextDocument& document, const QString& title);
