#include "tests/support/hostile_titles.h"

#include "tests/support/jpeg_maker.h"

#include <QBuffer>
#include <QImage>

namespace HostileTitles {

namespace {

const QByteArray opening = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n[referencia]";

} // namespace

QByteArray repeatedFieldResults(qsizetype bytes)
{
    QByteArray rtf = opening + "{\\field{\\*\\fldinst HYPERLINK \"http://a.example/"
                     + QByteArray(2000, 'x') + "\"}";
    while (rtf.size() < bytes)
        rtf += "{\\fldrslt x}";
    return rtf + "}}";
}

QByteArray colourPerRun(qsizetype bytes)
{
    // About 32 bytes a colour: 21 in the table, 11 for its run.
    const qsizetype colours = bytes / 32;
    QByteArray rtf = opening + "{\\colortbl;";
    for (qsizetype n = 0; n < colours; ++n)
        rtf += "\\red" + QByteArray::number(n % 256) + "\\green" + QByteArray::number(n / 256 % 256)
               + "\\blue" + QByteArray::number(n / 65536) + ';';
    rtf += "}";
    for (qsizetype n = 1; n <= colours; ++n)
        rtf += "{\\cf" + QByteArray::number(n) + " x}";
    return rtf + "}";
}

QByteArray codePagePerRun(qsizetype bytes)
{
    const qsizetype fonts = bytes / 36;
    QByteArray rtf = opening + "{\\fonttbl";
    for (qsizetype n = 1; n <= fonts; ++n)
        rtf += "{\\f" + QByteArray::number(n) + "\\cpg" + QByteArray::number(100000 + n) + " F;}";
    rtf += "}";
    for (qsizetype n = 1; n <= fonts; ++n)
        rtf += "\\f" + QByteArray::number(n) + " \\'e7";
    return rtf + "}";
}

QByteArray embeddedPictures(int count, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray picture = "{\\pict\\pngblip\\picw" + QByteArray::number(side) + "\\pich"
                               + QByteArray::number(side) + "\r\n" + png.toHex() + "}";
    QByteArray rtf = opening + "texto";
    for (int n = 0; n < count; ++n)
        rtf += picture;
    return rtf + "}";
}

QByteArray bracketsBeforeTheSection(qsizetype bytes)
{
    return "{\\rtf1 " + QByteArray(bytes, '[') + "] texto\\par}";
}

QByteArray emptyScans(qsizetype bytes)
{
    return jpegWithEmptyScans({10000, 10000}, int(bytes / 10));
}

} // namespace HostileTitles
