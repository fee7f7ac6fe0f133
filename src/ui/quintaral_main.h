#pragma once

#include "content/catalog.h"
#include "content/data_folder.h"
#include "media/jpeg_decoder.h"
#include "media/print_front.h"
#include "ui/section.h"
#include "ui/section_switch.h"
#include "ui/text_sections.h"
#include "ui/view_services.h"

#include <QImage>
#include <QUrl>
#include <QWidget>
#include <memory>

class CreditsView;
class DocumentsView;
class ExploreView;
class FileList;
class Panel;
class PictureBox;
class ReferenceView;
class RichText;
class SoundPlayer;
class TformDisplay;
class TformFullScreen;

// The main window: the black, borderless, maximised window with the 640 x 480 base layer and
// its section switch, the state the views share, and the four views.
class TformQuintaral : public QWidget {
    Q_OBJECT

public:
    // programFolder: the folder of the program file; the data folder "dados" lies in it.
    // soundPlayer plays the views' sounds and the silence of every switch.
    TformQuintaral(const QString& programFolder, SoundPlayer& soundPlayer);
    ~TformQuintaral() override;

    // The viewer and the notice, made after this window.
    void connectWindows(TformFullScreen& viewer, TformDisplay& notice);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Tab and Shift+Tab pass over the controls of the panels that the front one covers.
    bool focusNextPrevChild(bool next) override;

private:
    void FormCreate(const QString& programFolder);
    void FormResize();
    void FormClose();
    void buttonClick(QWidget* sender);
    void buttonSairClick();
    void buttonOrvaniClick();

    void buildBaseLayer();
    // Builds the service controls and the views. The first frame does not wait for them: they
    // are built right after it, and at the latest when a section is chosen.
    void buildViews();
    // Step 2 of the section switch: makes the view of section ready to be shown.
    void prepareSection(Section section);
    // Silences any sound that is playing (none has, when the sound back end is not loaded yet).
    void stopSound();

    DataFolder pathData;
    // The title's page and its section on the pictures, beside the data folder.
    QUrl makerAddress_;
    QUrl picturesAddress_;
    Catalog iniCatalog;
    TextSections texts_;
    QImage bitmapCurrent;
    JpegDecoder jpegLoader;
    SoundPlayer& soundPlayer_;
    PrintFront PrintDialog{this, QStringLiteral("PrintDialog")};
    ViewServices services_{*this, bitmapCurrent, jpegLoader, PrintDialog, pathData, iniCatalog};
    // Known once the windows are connected: its job keeps the window from closing.
    const TformDisplay* notice_ = nullptr;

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
    std::unique_ptr<SectionSwitch> switch_;
    bool viewsBuilt_ = false;

    std::unique_ptr<ReferenceView> reference_;
    std::unique_ptr<ExploreView> explore_;
    std::unique_ptr<DocumentsView> documents_;
    std::unique_ptr<CreditsView> credits_;
};
