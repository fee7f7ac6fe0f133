// Printing, copying and the desktop wallpaper behind the views' picture buttons.

#include "ui/quintaral_main.h"

#include "media/bitmap_file.h"
#include "media/clipboard_copy.h"
#include "content/path_qt.h"
#include "controls/picture_box.h"
#include "ui/quintaral_display.h"
#include "ui/quintaral_full.h"
#include "controls/rich_text.h"
#include "ui/title_settings.h"
#include "os/wallpaper.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

const QString printingNotice = QStringLiteral("Aguarde... Imprimindo");

} // namespace

void TformQuintaral::PrintBitmap(const QImage& bitmap)
{
    PrintDialog.printImage(bitmap);
}

void TformQuintaral::printPicture()
{
    // With no picture decoded yet there is nothing to print: no dialog, no job.
    if (bitmapCurrent.isNull() || !PrintDialog.execute())
        return;
    formDisplay->runWithNotice(printingNotice, [this] { PrintBitmap(bitmapCurrent); });
    showPrintDone();
}

void TformQuintaral::printWholeText(const RichText& text)
{
    formDisplay->runWithNotice(printingNotice, [&] {
        PrintDialog.printText(*text.document(), QStringLiteral("Quintaral"));
    });
    showPrintDone();
}

void TformQuintaral::showPrintDone()
{
    QMessageBox done(QMessageBox::Information, TitleSettings::applicationTitle,
                     QStringLiteral("Impressão concluída"), QMessageBox::Ok, this);
    done.setWindowModality(Qt::ApplicationModal);
    done.exec();
}

void TformQuintaral::buttonImprimirClick()
{
    printPicture();
}

void TformQuintaral::buttonCopiarClick()
{
    if (!bitmapCurrent.isNull())
        copyPicture(bitmapCurrent);
}

void TformQuintaral::buttonWallpaperClick()
{
    if (bitmapCurrent.isNull())
        return;
    formDisplay->runWithNotice(QStringLiteral("Alterando papel de parede"), [this] {
        const std::string folder = Wallpaper::folder();
        Wallpaper::switchTilingOff(folder);
        PictureBox& screen = *formFullScreen->Fundo;
        FitBitmap(bitmapCurrent, screen);
        // The platform's narrow text, crossed to Qt as every path is.
        const std::filesystem::path file = folder + Wallpaper::fileName;
        const QScreen* display = QGuiApplication::primaryScreen();
        saveBitmapFile(screen.picture().toImage(), bitmapFileDepth(display ? display->depth() : 24),
                       qtPath(file));
        Wallpaper::apply(folder + Wallpaper::fileName);
    });
}

void TformQuintaral::buttonImprimirRefClick()
{
    // No dialog: the printer of the last confirmed one, else the system's default.
    printWholeText(*editRef);
}

void TformQuintaral::buttonCopiarRefClick()
{
    copyWholeText(*LoadTexto);
}

void TformQuintaral::buttonImprimirDocClick()
{
    // The hymns print their text; every other category shows a picture.
    if (comboDocumentos->currentIndex() != Hymns) {
        printPicture();
        return;
    }
    if (PrintDialog.execute())
        printWholeText(*editDoc);
}

void TformQuintaral::buttonCopiarDocClick()
{
    if (comboDocumentos->currentIndex() == Hymns)
        copyWholeText(*LoadTexto);
    else
        buttonCopiarClick();
}
