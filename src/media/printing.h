#pragma once

#include <QImage>
#include <QString>

class QPrinter;
class QTextDocument;

// Prints bitmap alone on one page under the job title "Imagem de Bitmap", at printedPlace
// (media/picture_fit.h) in the printable area's device pixels, stretched without smoothing.
// Throws Error when the printer or the spooler fails.
void printImage(QPrinter& printer, const QImage& bitmap);

// Prints the whole of document, laid out on the printable area without margins of its own,
// on as many pages as it needs, under the job title given.
void printText(QPrinter& printer, const QTextDocument& document, const QString& title);
