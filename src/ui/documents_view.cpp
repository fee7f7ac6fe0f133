#include "ui/documents_view.h"

#include "base/cp1252_qt.h"
#include "base/error.h"
#include "content/catalog.h"
#include "content/title_layout.h"
#include "controls/accessible_role.h"
#include "controls/error_box.h"
#include "controls/file_list.h"
#include "controls/list_box.h"
#include "controls/message_box.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "controls/rich_text.h"
#include "media/sound_player.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/text_sections.h"
#include "ui/title_settings.h"
#include "ui/view_services.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <exception>
#include <iterator>

namespace {

// The window's face at another pixel height.
QFont windowFont(int pixelHeight, bool bold)
{
    QFont font = Controls::windowFont();
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// A centred, word-wrapped caption of a fixed size.
QLabel* addTextLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    QLabel* label = Controls::addLabel(parent, name, caption, place.x(), place.y(), place.width(),
                                       place.height());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

} // namespace

DocumentsView::DocumentsView(QWidget& panelBase, const Catalog& iniCatalog, FileList& Files,
                             TextSections& texts, ViewServices& services, SoundPlayer& soundPlayer)
    : iniCatalog_(iniCatalog), Files(Files), texts_(texts), services_(services),
      soundPlayer_(soundPlayer)
{
    panelDocumentos = Controls::addContentPanel(&panelBase, "panelDocumentos", Section::Documents,
                                                Captions::section(Section::Documents));
    QWidget* panel = panelDocumentos;
    Image3 = Controls::addPanelBackground(panel, "Image3");

    Label13 = Controls::addLabel(panel, "Label13", Captions::consult, 2, 58, 47, 13);
    Label16 =
        Controls::addLabel(panel, "Label16", Captions::section(Section::Documents), 3, 7, 217, 22);
    Label16->setFont(Controls::arialFont(19, true));
    // Printing and copying connect their handlers to these two.
    buttonImprimirDoc = Controls::addPrintButton(panel, "buttonImprimirDoc", 274, 440);
    buttonCopiarDoc = Controls::addCopyButton(panel, "buttonCopiarDoc", 143, 440);
    labelBandeira =
        addTextLabel(panel, "labelBandeira", QStringLiteral("labelBandeira"), {0, 328, 377, 81});
    labelSom = addTextLabel(
        panel, "labelSom",
        QStringLiteral("Escolha um documento sonoro da lista acima e clique no botão \"Ouvir Som\" "
                       "para ouvir o documento desejado. Para parar a reprodução, clique no botão "
                       "\"Parar\""),
        {0, 380, 385, 49});
    labelSom->setFont(windowFont(12, true));
    buttonOuvir = Controls::addPictureButton(
        panel, "buttonOuvir", 63, 440, QStringLiteral("button_ouvir"), QStringLiteral("Ouvir Som"));
    buttonParar = Controls::addPictureButton(
        panel, "buttonParar", 223, 440, QStringLiteral("button_parar"), QStringLiteral("Parar"));

    imageBandeira = new PictureBox(panel);
    Controls::setName(imageBandeira, "imageBandeira");
    imageBandeira->setGeometry(80, 152, 217, 145);
    AccessibleRole::set(imageBandeira, QAccessible::Graphic);
    Imagens = new PictureBox(panel);
    Controls::setName(Imagens, "Imagens");
    Imagens->setGeometry(0, 112, 385, 313);
    Imagens->setCenter(true);
    Controls::setHandCursor(Imagens);
    Controls::makeClickable(Imagens, Captions::picture, QAccessible::Graphic,
                            Controls::FocusOn::Picture);
    buttonAutor =
        Controls::addPictureButton(panel, "buttonAutor", 0, 440, QStringLiteral("button_autor"),
                                   QStringLiteral("Sobre o autor"));
    labelBandeiraT =
        addTextLabel(panel, "labelBandeiraT", QStringLiteral("labelBandeiraT"), {0, 116, 385, 21});
    labelBandeiraT->setFont(windowFont(13, true));

    listSom = new ListBox(panel);
    Controls::setName(listSom, "listSom");
    listSom->setGeometry(0, 86, 385, 281);
    listSom->setItemHeight(13);
    Controls::setTabPosition(listSom, 2);
    comboDocumentos = Controls::addList(panel, "comboDocumentos", 55, 55, 330, 0);
    comboDocumentos->addItems({
        QStringLiteral("Bandeiras Históricas"),
        Captions::soundDocuments,
        QStringLiteral("Hinos"),
        QStringLiteral("Imagens Históricas"),
        QStringLiteral("\"Álbum de viagem pelas terras do Brasil\", de Trevasc"),
    });
    comboDoc = Controls::addList(panel, "comboDoc", 0, 83, 385, 1);
    Controls::fillList(*comboDoc, QStringList{QStringLiteral("comboDoc")});
    editDoc = new RichText(panel);
    Controls::setName(editDoc, "editDoc");
    editDoc->setGeometry(0, 112, 385, 313);
    editDoc->setReadOnly(true);
    editDoc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editDoc->setPlainText(QStringLiteral("editDoc"));
    Controls::setTabPosition(editDoc, 3);
    // Tab reads the panel as the eye does: the lists, the content, then the buttons from left
    // to right.
    QWidget* reading[] = {comboDocumentos, comboDoc,         listSom,     editDoc,
                          Imagens,         buttonAutor,      buttonOuvir, buttonCopiarDoc,
                          buttonParar,     buttonImprimirDoc};
    for (std::size_t i = 1; i < std::size(reading); ++i)
        QWidget::setTabOrder(reading[i - 1], reading[i]);
    // A screen reader reads the category list by its label, the others by what they hold.
    Label13->setBuddy(comboDocumentos);
    comboDocumentos->setAccessibleName(Label13->text());
    comboDoc->setAccessibleName(QStringLiteral("Documento"));
    listSom->setAccessibleName(Captions::soundDocuments);

    connectGuarded(comboDocumentos, &QComboBox::activated, panel,
                   [this] { comboDocumentosChange(); });
    connectGuarded(comboDoc, &QComboBox::activated, panel, [this] { comboDocChange(); });
    connectGuarded(listSom, &ListBox::clicked, panel, [this] { buttonPararClick(); });
    connectGuarded(buttonParar, &PictureBox::clicked, panel, [this] { buttonPararClick(); });
    connectGuarded(buttonOuvir, &PictureBox::clicked, panel, [this] { buttonOuvirClick(); });
    connectGuarded(buttonAutor, &PictureBox::clicked, panel, [this] { buttonAutorClick(); });
    connectGuarded(buttonImprimirDoc, &PictureBox::clicked, panel,
                   [this] { buttonImprimirDocClick(); });
    connectGuarded(buttonCopiarDoc, &PictureBox::clicked, panel,
                   [this] { buttonCopiarDocClick(); });
    connectGuarded(Imagens, &PictureBox::clicked, panel, [this] { ImagensClick(); });
}

void DocumentsView::comboDocumentosChange()
{
    const int category = comboDocumentos->currentIndex();
    // Which controls each category shows, in the order flags, sounds, hymns, historic images,
    // illustrations.
    const struct {
        QWidget* control;
        bool shown[5];
    } visibility[] = {
        {comboDoc, {true, false, true, true, true}},
        {labelBandeiraT, {true, false, false, false, false}},
        {imageBandeira, {true, false, false, false, false}},
        {labelBandeira, {true, false, false, false, false}},
        {listSom, {false, true, false, false, false}},
        {labelSom, {false, true, false, true, false}},
        {buttonOuvir, {false, true, false, false, false}},
        {buttonParar, {false, true, false, false, false}},
        {editDoc, {false, false, true, false, false}},
        {Imagens, {false, false, false, true, true}},
        {buttonAutor, {false, false, false, false, true}},
        {buttonImprimirDoc, {true, false, true, true, true}},
        {buttonCopiarDoc, {true, false, true, true, true}},
    };
    if (category < Flags || category > Illustrations)
        return;
    for (const auto& row : visibility)
        row.control->setVisible(row.shown[category]);
    if (category == HistoricImages)
        Imagens->resize(Imagens->width(), 257);
    if (category == Illustrations)
        Imagens->resize(Imagens->width(), 321);

    switch (category) {
    case Flags:
    case Hymns: {
        comboDoc->clear();
        const TitleLayout::ItemList& list =
            category == Flags ? TitleLayout::flags : TitleLayout::hymns;
        Controls::fillList(*comboDoc, iniCatalog_.ReadNumberedList(list.section, list.word));
        break;
    }
    case Sounds:
        // Only the list: no sound starts or stops, and labelSom keeps what it shows.
        listSom->clear();
        Controls::fillList(*listSom,
                           iniCatalog_.ReadNumberedList(TitleLayout::soundDocuments.section,
                                                        TitleLayout::soundDocuments.word));
        listSom->setCurrentRow(listSom->count() > 0 ? 0 : -1);
        return;
    case HistoricImages:
    case Illustrations: {
        comboDoc->clear();
        // A folder that cannot be listed is reported by the guard of the entry from Qt.
        Files.setDirectory(services_.dataFile(category == HistoricImages
                                                  ? TitleLayout::historicPictures.listed
                                                  : TitleLayout::illustrations.listed));
        const QString item = comboDocumentos->currentText()
                             + (category == HistoricImages ? QStringLiteral(" - Imagem nº")
                                                           : QStringLiteral(" - nº"));
        QStringList items;
        items.reserve(Files.count());
        for (int i = 1; i <= Files.count(); ++i)
            items.append(item + QString::number(i));
        Controls::fillList(*comboDoc, std::move(items));
        break;
    }
    }
    Controls::selectFirst(*comboDoc);
    comboDocChange();
}

void DocumentsView::comboDocChange()
{
    const int p = comboDoc->currentIndex();
    const std::string n = std::to_string(p + 1);
    // The name of item p of the folder listing; none when nothing is selected.
    const auto listedName = [this, p] {
        if (p < 0 || p >= Files.count())
            throw Error("No picture selected");
        return toCp1252(Files.item(p)->text());
    };
    switch (comboDocumentos->currentIndex()) {
    case Flags:
        labelBandeira->setText(fromCp1252(iniCatalog_.ReadCatalogValue(
            TitleLayout::flags.section, std::string(TitleLayout::flags.textWord) + n, "")));
        labelBandeiraT->setText(comboDoc->currentText());
        Controls::setCaption(*imageBandeira, labelBandeiraT->text());
        services_.loadCatalogPicture(*imageBandeira, TitleLayout::flags.folder,
                                     TitleLayout::flags.section,
                                     std::string(TitleLayout::flags.fileWord) + n);
        break;
    case Hymns:
        editDoc->setAccessibleName(comboDoc->currentText());
        texts_.loadSection(comboDoc->currentText(), *editDoc);
        break;
    case HistoricImages:
        services_.loadPicture(
            *Imagens,
            [&] {
                return services_.dataFile(
                    TitleLayout::inFolder(TitleLayout::historicPictures.opened, listedName()));
            },
            [&] {
                labelSom->setText(fromCp1252(
                    iniCatalog_.ReadCatalogValue(TitleLayout::historicPictures.captions, n, "")));
                Controls::setCaption(*Imagens, labelSom->text());
            });
        // The caption beneath the picture, also the earlier one kept when the file was unreadable.
        Controls::setCaption(*Imagens, labelSom->text());
        break;
    case Illustrations:
        Controls::setCaption(*Imagens, comboDoc->currentText());
        services_.loadPicture(*Imagens, [&] {
            return services_.dataFile(
                TitleLayout::inFolder(TitleLayout::illustrations.opened, listedName()));
        });
        break;
    default:
        break;
    }
}

void DocumentsView::buttonPararClick()
{
    // Parar plays the silence even when nothing has played yet.
    soundPlayer_.play(services_.dataFile(TitleLayout::silenceFile));
    // With an empty list there is no title to show: the caption stays as it is.
    if (const int row = listSom->currentRow(); row >= 0)
        labelSom->setText(listSom->text(row));
}

void DocumentsView::buttonOuvirClick()
{
    // Whatever goes wrong here is not shown to the user; with no document listed nothing plays.
    try {
        const int p = listSom->currentRow();
        if (p < 0)
            return;
        const TitleLayout::ItemList& list = TitleLayout::soundDocuments;
        const std::string name = iniCatalog_.ReadCatalogValue(
            list.section, std::string(list.fileWord) + std::to_string(p + 1), "");
        soundPlayer_.play(services_.dataFile(TitleLayout::inFolder(list.folder, name)));
    } catch (const std::exception& error) {
        qWarning("The sound document was not played: %s", error.what());
    }
}

void DocumentsView::buttonAutorClick()
{
    MessageBox note(QMessageBox::Information, TitleSettings::applicationTitle,
                    fromCp1252(iniCatalog_.ReadCatalogValue(TitleLayout::illustrations.captions,
                                                            TitleLayout::authorNoteKey, "")),
                    QMessageBox::Ok, panelDocumentos->window());
    note.setTextFormat(Qt::PlainText);
    note.setWindowModality(Qt::ApplicationModal);
    note.exec();
}

void DocumentsView::prepare()
{
    comboDocumentos->setCurrentIndex(Flags);
    comboDocumentosChange();
}

void DocumentsView::ImagensClick()
{
    services_.showViewer();
}

void DocumentsView::buttonImprimirDocClick()
{
    // The hymns print their text; every other category shows a picture.
    if (comboDocumentos->currentIndex() != Hymns) {
        services_.printPicture();
        return;
    }
    if (services_.choosePrinter())
        services_.printWholeText(*editDoc);
}

void DocumentsView::buttonCopiarDocClick()
{
    if (comboDocumentos->currentIndex() == Hymns)
        texts_.copyLastSection();
    else
        services_.copyPicture();
}
