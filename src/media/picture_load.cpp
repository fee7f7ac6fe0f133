#include "media/picture_load.h"

#include "media/picture_fit.h"
#include "media/jpeg_decoder.h"
#include "controls/picture_box.h"

#include <QtGlobal>
#include <exception>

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
