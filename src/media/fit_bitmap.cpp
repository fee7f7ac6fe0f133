#include "fit_bitmap.h"

#include "error.h"
#include "picture_box.h"

#include <QPixmap>
#include <cmath>

// Stub: replaced by the exact rule and scaler.
QSize fittedSize(QSize picture, QSize box)
{
    const double a = double(box.width()) / box.height();
    const double p = double(picture.width()) / picture.height();
    if (a > p)
        return {int(std::nearbyint(p * box.height())), box.height()};
    if (a == p)
        return box;
    return {box.width(), int(std::nearbyint(box.width() / p))};
}

void fitBitmap(const QImage& source, PictureBox& box)
{
    box.clearPicture();
    if (source.isNull())
        throw Error(QStringLiteral("Bitmap image is not valid"));
    box.setPicture(QPixmap::fromImage(source.scaled(fittedSize(source.size(), box.size()))));
}
