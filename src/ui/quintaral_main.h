#pragma once

#include "content/catalog.h"
#include "content/data_folder.h"
#include "base/error.h"
#include "controls/error_box.h"
#include "media/jpeg_decoder.h"
#include "media/print_front.h"
#include "media/sound_player.h"

#include <QImage>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

class FileList;
class Label;
class ListBox;
class Panel;
class PictureBox;
class QComboBox;
class QLabel;
class RichText;

// The main window: the black, borderless, maximised window with the 640 x 480 base layer,
// the section switch, and every handler of the views and of the services they call.
class TformQuintaral : public QWidget {
    Q_OBJECT

public:
    // programFolder: the folder of the program file; the data folder "dados" lies in it.
    explicit TformQuintaral(const QString& programFolder);
    ~TformQuintaral() override;

    // Fields shared by the views and services.
    std::string textCollection;
    std::string textCollectionUpper;
    DataFolder pathData;
    Catalog iniCatalog;
    std::vector<std::string> listStates;
    QImage bitmapCurrent;
    // What a screen reader hears for bitmapCurrent: the caption of the box it was decoded for.
    QString captionCurrent;
    JpegDecoder jpegLoader;
    // Plays the view's sounds and the silence of every stop.
    SoundPlayer soundPlayer;

    // Base layer.
    Panel* panelBase = nullptr;
    PictureBox* Fundo = nullptr;
    PictureBox* buttonConheca = nullptr;
    PictureBox* buttonDocumentos = nullptr;
    PictureBox* buttonReferencia = nullptr;
    PictureBox* buttonCreditos = nullptr;
    PictureBox* buttonSair = nullptr;
    PictureBox* buttonOrvani = nullptr;
    RichText* LoadTexto = nullptr;
    FileList* Files = nullptr;
    PrintFront PrintDialog{this, QStringLiteral("PrintDialog")};
    Panel* panelRef = nullptr;
    Panel* panelConheca = nullptr;
    Panel* panelDocumentos = nullptr;
    Panel* panelCreditos = nullptr;

    // Explore view.
    PictureBox* Image2 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label11 = nullptr;
    QComboBox* comboOpcao = nullptr;
    QLabel* labelConectivo = nullptr;
    QComboBox* comboLocal = nullptr;
    QLabel* labelImagem = nullptr;
    QComboBox* comboImagem = nullptr;
    PictureBox* imageConheca = nullptr;
    PictureBox* buttonWallpaper = nullptr;
    PictureBox* buttonCopiar = nullptr;
    PictureBox* buttonImprimir = nullptr;

    // Reference view.
    PictureBox* Image4 = nullptr;
    QLabel* Label18 = nullptr;
    PictureBox* buttonImprimirRef = nullptr;
    PictureBox* buttonCopiarRef = nullptr;
    RichText* editRef = nullptr;

    // Credits view.
    PictureBox* Image1 = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label8 = nullptr;
    Label* Label9 = nullptr;
    Label* Label10 = nullptr;
    Label* Label4 = nullptr;
    Label* labelMapas = nullptr;

    // Documents view.
    PictureBox* Image3 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label16 = nullptr;
    PictureBox* buttonImprimirDoc = nullptr;
    PictureBox* buttonCopiarDoc = nullptr;
    QLabel* labelBandeira = nullptr;
    QLabel* labelSom = nullptr;
    PictureBox* buttonOuvir = nullptr;
    PictureBox* buttonParar = nullptr;
    PictureBox* imageBandeira = nullptr;
    PictureBox* Imagens = nullptr;
    PictureBox* buttonAutor = nullptr;
    QLabel* labelBandeiraT = nullptr;
    ListBox* listSom = nullptr;
    QComboBox* comboDocumentos = nullptr;
    QComboBox* comboDoc = nullptr;
    RichText* editDoc = nullptr;

    // The documents view's categories, in the order of its list.
    enum DocumentCategory { Flags, Sounds, Hymns, HistoricImages, Illustrations };

    // Handlers of the base layer.
    void FormResize();
    void FormClose();
    void buttonClick(QWidget* sender);
    void buttonSairClick();
    void buttonOrvaniClick();

    // Handlers of the explore view; each list's handler calls the next list's directly.
    virtual void comboOpcaoChange();
    virtual void comboLocalChange();
    virtual void comboImagemChange();
    void imageConhecaClick();

    void Label10Click();

    // Reads the text collection into textCollection and textCollectionUpper.
    void LoadTextCollection();
    // Leaves the section of key, as a complete RTF document without its leading blank lines,
    // in LoadTexto and in the temporary file.
    void ExtractSection(const QString& key);
    // Where ExtractSection leaves its document; the caller deletes it once loaded.
    QString temporaryFile() const;
    // ExtractSection, then view loads the temporary file, which is deleted whatever fails.
    void loadSection(const QString& key, RichText& view);

    // Printing, copying and the wallpaper; with no picture decoded yet, the picture's buttons
    // do nothing.
    void buttonImprimirClick();
    void buttonCopiarClick();
    void buttonWallpaperClick();
    // The reference text: printed whole without a dialog, copied whole from LoadTexto.
    void buttonImprimirDocClick();
    void buttonCopiarDocClick();
    void buttonImprimirRefClick();
    void buttonCopiarRefClick();
    // Prints bitmap alone on one page of the current printer.
    void PrintBitmap(const QImage& bitmap);

    // Handlers of the documents view; the category's handler calls the item's directly.
    virtual void comboDocumentosChange();
    virtual void comboDocChange();
    // Parar, and the user's pick in the sound list.
    virtual void buttonPararClick();
    void buttonOuvirClick();
    void buttonAutorClick();
    // The documents view's picture box opens the viewer as the explore view's does.
    void ImagensClick();

    // Builds the service components and the views' controls. The first frame does not wait
    // for them: they are built right after it, and at the latest when a section is chosen.
    void buildViews();

    // Scales bitmap to the largest size that fits box, keeping its aspect ratio.
    void FitBitmap(const QImage& bitmap, PictureBox& box);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Tab and Shift+Tab pass over the controls of the panels that the front one covers.
    bool focusNextPrevChild(bool next) override;

    // Step 2 of the section switch: makes the view of the given tag ready to be shown.
    virtual void prepareSection(int tag);
    // Silences any sound that is playing (none has, when the sound back end is not loaded yet).
    virtual void stopSound();
    // The title's silent sound, whose play replaces whatever plays.
    QString silencingSound() const;

private:
    // Connects a signal to a handler that runs inside the guard of every entry from Qt.
    template <class Sender, class Signal, class Handler>
    void handle(Sender* sender, Signal signal, Handler handler)
    {
        connect(sender, signal, this, [handler] { guard(handler); });
    }

    void FormCreate(const QString& programFolder);
    bool viewsBuilt_ = false;
    void buildBaseLayer();
    // A screen reader names the panel after its section.
    Panel* addContentPanel(const char* name, int tag, const QString& section);
    void buildExplorePanel();
    void buildDocumentsPanel();
    void buildReferencePanel();
    void buildCreditsPanel();
    // Every entry loads the reference section afresh into editRef.
    void prepareReference();
    // The guarded picture load into box of the file "imagens\" + the catalogue's file name.
    void loadCatalogPicture(PictureBox& box, std::string_view folder, std::string_view section,
                            const std::string& fileKey);
    std::string selectedStateName() const;
    // The current picture, fitted to the screen, shown until it is clicked.
    void showViewer();
    // After a load into box: a picture it now shows is bitmapCurrent, told by box's caption.
    void noteCaption(const PictureBox& box);
    // The print dialog, then the current picture printed inside the busy notice.
    void printPicture();
    // The whole of text printed inside the busy notice under the job title "Quintaral".
    void printWholeText(const RichText& text);
    // "Impressão concluída", waited for.
    void showPrintDone();
};

extern TformQuintaral* formQuintaral;
