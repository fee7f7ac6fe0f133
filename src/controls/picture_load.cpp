#include "controls/picture_load.h"

#include "controls/busy_work.h"
#include "controls/picture_box.h"
#include "media/jpeg_decoder.h"
#include "media/picture_fit.h"

#include <QPixmap>
#include <QtGlobal>
#include <exception>

namespace {

// The fit's steps, from a job's work or the GUI thread: the box is cleared and measured, the
// picture scaled where the work runs, and the box given the result.
void fitFromWork(const QImage& source, PictureBox& box)
{
    QSize target;
    qreal ratio = 1;
    BusyWork::onGuiThread([&] {
        box.clearPicture();
        target = box.deviceRect().size();
        ratio = box.devicePixelRatioF();
    });
    // Fitted to the box's device pixels and tagged with their ratio: the logical layout stays,
    // and the picture shows the detail its source has.
    const QImage fitted = fittedImage(source, target);
    BusyWork::onGuiThread([&] {
        QPixmap shown = QPixmap::fromImage(fitted);
        shown.setDevicePixelRatio(ratio);
        box.setPicture(shown);
    });
}

} // namespace

void fitIntoBox(const QImage& source, PictureBox& box)
{
    BusyWork::run([&] { fitFromWork(source, box); });
}

void loadPicture(JpegDecoder& loader, QImage& current, PictureBox& box,
                 const std::function<QString()>& path,
                 const std::function<void()>& betweenReadAndDecode)
{
    try {
        const QString file = path();
        BusyWork::run([&] {
            loader.read(file);
            if (betweenReadAndDecode)
                BusyWork::onGuiThread(betweenReadAndDecode);
            const QImage decoded = loader.decode();
            // The picture held before goes as the new one takes its place, on the thread that
            // uses it.
            BusyWork::onGuiThread([&] { current = decoded; });
            fitFromWork(decoded, box);
        });
    } catch (const std::exception& error) {
        // A picture that cannot be shown is never reported to the user: its box stays empty.
        qWarning("A picture was not shown: %s", error.what());
        box.clearPicture();
    }
}
