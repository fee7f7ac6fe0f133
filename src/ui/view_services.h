#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class Catalog;
class DataFolder;
class JpegDecoder;
class PictureBox;
class PrintFront;
class QWidget;
class RichText;
class TformDisplay;
class TformFullScreen;

// What the views do with the current picture and with their texts, on the main window's state:
// the picture load into a box, the full-screen viewer, printing, copying and the wallpaper.
// Printing and the wallpaper run inside the busy notice, their long steps on its worker.
class ViewServices {
public:
    // Every reference is the main window's; the viewer and the notice follow once they exist.
    ViewServices(QWidget& mainWindow, QImage& bitmapCurrent, JpegDecoder& jpegLoader,
                 PrintFront& PrintDialog, const DataFolder& pathData, const Catalog& iniCatalog);
    ViewServices(const ViewServices&) = delete;
    ViewServices& operator=(const ViewServices&) = delete;

    void connectWindows(TformFullScreen& viewer, TformDisplay& notice);

    // The data folder's file of a path as the catalogue writes it.
    QString dataFile(std::string_view relative) const;

    // The guarded picture load into box of the file in folder that the catalogue names in
    // section under fileKey.
    void loadCatalogPicture(PictureBox& box, std::string_view folder, std::string_view section,
                            const std::string& fileKey);
    // The guarded picture load into box of the file at path (asked inside the guard);
    // betweenReadAndDecode runs after the read. A picture the box now shows is bitmapCurrent,
    // told by the box's caption.
    void loadPicture(PictureBox& box, const std::function<QString()>& path,
                     const std::function<void()>& betweenReadAndDecode = {});
    // Scales bitmap to the largest size that fits box, keeping its aspect ratio.
    void FitBitmap(const QImage& bitmap, PictureBox& box);
    // The current picture, fitted to the screen, shown until it is clicked; with none decoded
    // yet the fit fails and no viewer opens.
    void showViewer();

    // With no picture decoded yet, these three do nothing.
    // The print dialog, then the current picture printed.
    void printPicture();
    void copyPicture();
    void setWallpaper();
    // The print dialog; true when the user chose to print.
    bool choosePrinter();
    // The whole of text printed under the job title "Quintaral", without a dialog.
    void printWholeText(const RichText& text);

private:
    // Prints bitmap alone on one page of the current printer.
    void PrintBitmap(const QImage& bitmap);
    // From a print job's work: the print back end loaded, on the GUI thread.
    void loadPrintBackEnd();
    // "Impressão concluída", waited for.
    void showPrintDone();
    TformFullScreen& viewer() const;
    TformDisplay& notice() const;

    QWidget& mainWindow_;
    QImage& bitmapCurrent_;
    JpegDecoder& jpegLoader_;
    PrintFront& printDialog_;
    const DataFolder& pathData_;
    const Catalog& iniCatalog_;
    // What a screen reader hears for bitmapCurrent: the caption of the box it was decoded for.
    QString captionCurrent_;
    TformFullScreen* viewer_ = nullptr;
    TformDisplay* notice_ = nullptr;
};
