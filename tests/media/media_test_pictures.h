#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// Colours of the four quarters of quarteredPicture: top-left, top-right, bottom-left, bottom-right.
inline const QColor quarterColours[4] = {QColor(200, 30, 40), QColor(30, 170, 60),
                                         QColor(40, 60, 190), QColor(120, 120, 120)};

// A picture in four flat quarters, so orientation and colours survive JPEG and scaling.
inline QImage quarteredPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int quarter = (y >= size.height() / 2 ? 2 : 0) + (x >= size.width() / 2 ? 1 : 0);
            image.setPixel(x, y, quarterColours[quarter].rgb());
        }
    return image;
}

// The centre of quarter q (0..3) of a picture of the given size.
inline QPoint quarterCentre(QSize size, int q)
{
    return {(q % 2 ? 3 : 1) * size.width() / 4, (q / 2 ? 3 : 1) * size.height() / 4};
}

// Colours equal within a JPEG's loss.
inline bool near(QColor a, QColor b, int tolerance = 10)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}
