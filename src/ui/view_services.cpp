#include "ui/view_services.h"

#include "content/catalog.h"
#include "content/data_folder.h"
#include "content/path_qt.h"
#include "content/title_layout.h"
#include "controls/busy_work.h"
#include "controls/message_box.h"
#include "controls/picture_box.h"
#include "controls/picture_load.h"
#include "controls/rich_text.h"
#include "media/bitmap_file.h"
#include "media/clipboard_copy.h"
#include "media/jpeg_decoder.h"
#include "media/picture_fit.h"
#include "media/print_front.h"
#include "os/wallpaper.h"
#include "ui/quintaral_display.h"
#include "ui/quintaral_full.h"
#include "ui/title_settings.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTextDocument>
#include <memory>

namespace {

const QString printingNotice = QStringLiteral("Aguarde... Imprimindo");

} // namespace

ViewServices::ViewServices(QWidget& mainWindow, QImage& bitmapCurrent, JpegDecoder& jpegLoader,
                           PrintFront& PrintDialog, const DataFolder& pathData,
                           const Catalog& iniCatalog)
    : mainWindow_(mainWindow), bitmapCurrent_(bitmapCurrent), jpegLoader_(jpegLoader),
      printDialog_(PrintDialog), pathData_(pathData), iniCatalog_(iniCatalog)
{
}

void ViewServices::connectWindows(TformFullScreen& viewer, TformDisplay& notice)
{
    viewer_ = &viewer;
    notice_ = &notice;
}

TformFullScreen& ViewServices::viewer() const
{
    // The owner of the windows hands them over before the event loop runs any handler.
    Q_ASSERT(viewer_);
    return *viewer_;
}

TformDisplay& ViewServices::notice() const
{
    Q_ASSERT(notice_);
    return *notice_;
}

QString ViewServices::dataFile(std::string_view relative) const
{
    return qtPath(pathData_.resolve(relative));
}

void ViewServices::loadCatalogPicture(PictureBox& box, std::string_view folder,
                                      std::string_view section, const std::string& fileKey)
{
    loadPicture(box, [&] {
        return dataFile(
            TitleLayout::inFolder(folder, iniCatalog_.ReadCatalogValue(section, fileKey, "")));
    });
}

void ViewServices::loadPicture(PictureBox& box, const std::function<QString()>& path,
                               const std::function<void()>& betweenReadAndDecode)
{
    ::loadPicture(jpegLoader_, bitmapCurrent_, box, path, betweenReadAndDecode);
    // A box left empty by a failed load leaves bitmapCurrent, and so its caption, as it was.
    if (box.hasPicture())
        captionCurrent_ = box.accessibleName();
}

void ViewServices::FitBitmap(const QImage& bitmap, PictureBox& box)
{
    fitIntoBox(bitmap, box);
}

void ViewServices::showViewer()
{
    // Fitted anew from the shared picture every time.
    FitBitmap(bitmapCurrent_, viewer().screenBox());
    viewer().setCaption(captionCurrent_);
    viewer().showModally();
}

void ViewServices::PrintBitmap(const QImage& bitmap)
{
    printDialog_.printImage(bitmap);
}

bool ViewServices::choosePrinter()
{
    return printDialog_.execute();
}

void ViewServices::printPicture()
{
    // With no picture decoded yet there is nothing to print: no dialog, no job.
    if (bitmapCurrent_.isNull() || !choosePrinter())
        return;
    // The worker's own share of the picture: the window may let go of its own meanwhile.
    const QImage bitmap = bitmapCurrent_;
    notice().runWithNotice(printingNotice, [&] {
        loadPrintBackEnd();
        PrintBitmap(bitmap);
    });
    showPrintDone();
}

void ViewServices::printWholeText(const RichText& text)
{
    // The worker lays out a document of its own, free of the control, which goes on painting
    // the text meanwhile: read again there from the text's RTF.
    const RichText::ContentBuilder content = text.contentBuilder();
    notice().runWithNotice(printingNotice, [&] {
        const std::unique_ptr<QTextDocument> pages = content();
        loadPrintBackEnd();
        printDialog_.printText(*pages, TitleSettings::applicationTitle);
    });
    showPrintDone();
}

void ViewServices::loadPrintBackEnd()
{
    // The back end makes its dialog, a widget, as it loads: that is the GUI thread's. A module
    // that cannot be loaded fails here, inside the notice, as printing does.
    BusyWork::onGuiThread([this] { printDialog_.printer(); });
}

void ViewServices::showPrintDone()
{
    MessageBox done(QMessageBox::Information, TitleSettings::applicationTitle,
                    QStringLiteral("Impressão concluída"), QMessageBox::Ok, &mainWindow_);
    done.setWindowModality(Qt::ApplicationModal);
    done.exec();
}

void ViewServices::copyPicture()
{
    if (!bitmapCurrent_.isNull())
        ::copyPicture(bitmapCurrent_);
}

void ViewServices::setWallpaper()
{
    if (bitmapCurrent_.isNull())
        return;
    // What the worker needs of the widgets and the screen, read here.
    const QImage bitmap = bitmapCurrent_;
    PictureBox& screen = viewer().screenBox();
    // The desktop's real resolution: the viewer's box in device pixels.
    const QSize screenSize = screen.deviceRect().size();
    const qreal ratio = screen.devicePixelRatioF();
    const QScreen* display = QGuiApplication::primaryScreen();
    const int depth = bitmapFileDepth(display ? display->depth() : 24);
    notice().runWithNotice(QStringLiteral("Alterando papel de parede"), [&] {
        const std::string folder = Wallpaper::folder();
        Wallpaper::switchTilingOff(folder);
        // The fit is the viewer's, as the picture would show full screen.
        const QImage fitted = fittedImage(bitmap, screenSize);
        QImage shown;
        BusyWork::onGuiThread([&] {
            screen.clearPicture();
            QPixmap tagged = QPixmap::fromImage(fitted);
            tagged.setDevicePixelRatio(ratio);
            screen.setPicture(tagged);
            // As the screen's format has it.
            shown = screen.picture().toImage();
        });
        // The platform's narrow text, crossed to Qt as every path is.
        const std::filesystem::path file = folder + Wallpaper::fileName;
        saveBitmapFile(shown, depth, qtPath(file));
        Wallpaper::apply(folder + Wallpaper::fileName);
    });
}
