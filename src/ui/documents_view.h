#pragma once

class Catalog;
class FileList;
class ListBox;
class Panel;
class PictureBox;
class QComboBox;
class QLabel;
class QWidget;
class RichText;
class SoundPlayer;
class TextSections;
class ViewServices;

// The historical documents view: flags, sound documents, hymns, historic images and the
// illustrations of the travel book. The category's handler calls the item's directly.
class DocumentsView {
public:
    // The categories, in the order of comboDocumentos.
    enum Category { Flags, Sounds, Hymns, HistoricImages, Illustrations };

    // Builds panelDocumentos on panelBase with its controls; Files lists the picture folders.
    DocumentsView(QWidget& panelBase, const Catalog& iniCatalog, FileList& Files,
                  TextSections& texts, ViewServices& services, SoundPlayer& soundPlayer);
    DocumentsView(const DocumentsView&) = delete;
    DocumentsView& operator=(const DocumentsView&) = delete;

    // Entering the view: the flags, from the first on.
    void prepare();

private:
    void comboDocumentosChange();
    void comboDocChange();
    // Parar, and the user's pick in the sound list.
    void buttonPararClick();
    void buttonOuvirClick();
    void buttonAutorClick();
    void buttonImprimirDocClick();
    void buttonCopiarDocClick();
    // The picture box opens the viewer as the explore view's does.
    void ImagensClick();

    const Catalog& iniCatalog_;
    FileList& Files;
    TextSections& texts_;
    ViewServices& services_;
    SoundPlayer& soundPlayer_;

    Panel* panelDocumentos = nullptr;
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
};
