#include "ui/view_services.h"

#include "content/catalog.h"
#include "content/data_folder.h"
#include "content/path_qt.h"
#include "content/title_layout.h"
#include "controls/message_box.h"
#include "controls/picture_box.h"
#include "controls/rich_text.h"
#include "media/bitmap_file.h"
#include "media/clipboard_copy.h"
#include "media/jpeg_decoder.h"
#include "media/picture_fit.h"
#include "media/picture_load.h"
#include "media/print_front.h"
#include "os/wallpaper.h"
#include "ui/quintaral_display.h"
#include "ui/quintaral_full.h"
#include "ui/title_settings.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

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
    notice().runWithNotice(printingNotice, [this] { PrintBitmap(bitmapCurrent_); });
    showPrintDone();
}

void ViewServices::printWholeText(const RichText& text)
{
    notice().runWithNotice(printingNotice, [&] {
        printDialog_.printText(*text.document(), TitleSettings::applicationTitle);
    });
    showPrintDone();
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
    notice().runWithNotice(QStringLiteral("Alterando papel de parede"), [this] {
        const std::string folder = Wallpaper::folder();
        Wallpaper::switchTilingOff(folder);
        PictureBox& screen = viewer().screenBox();
        FitBitmap(bitmapCurrent_, screen);
        // The platform's narrow text, crossed to Qt as every path is.
        const std::filesystem::path file = folder + Wallpaper::fileName;
        const QScreen* display = QGuiApplication::primaryScreen();
        saveBitmapFile(screen.picture().toImage(), bitmapFileDepth(display ? display->depth() : 24),
                       qtPath(file));
        Wallpaper::apply(folder + Wallpaper::fileName);
    });
}
