#include "controls/picture_load.h"

#include "controls/picture_box.h"
#include "media/jpeg_decoder.h"
#include "media/picture_fit.h"

#include <QPixmap>
#include <QtGlobal>
#include <exception>

void fitIntoBox(const QImage& source, PictureBox& box)
{
    box.clearPicture();
    // Fitted to the box's device pixels and tagged with their ratio: the logical layout stays,
    // and the picture shows the detail its source has.
    QPixmap fitted = QPixmap::fromImage(fittedImage(source, box.deviceRect().size()));
    fitted.setDevicePixelRatio(box.devicePixelRatioF());
    box.setPicture(fitted);
}

void loadPicture(JpegDecoder& loader, QImage& current, PictureBox& box,
                 const std::function<QString()>& path,
                 const std::function<void()>& betweenReadAndDecode)
{
    try {
        loader.read(path());
        if (betweenReadAndDecode)
            betweenReadAndDecode();
        current = loader.decode();
        fitIntoBox(current, box);
    } catch (const std::exception& error) {
        // A picture that cannot be shown is never reported to the user: its box stays empty.
        qWarning("A picture was not shown: %s", error.what());
        box.clearPicture();
    }
}
