#include "ui/explore_view.h"

#include "base/cp1252_qt.h"
#include "content/catalog.h"
#include "content/title_layout.h"
#include "controls/error_box.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/view_services.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Shown before a state's name when the catalogue gives it none.
const QString defaultConnective = QStringLiteral("de");

} // namespace

ExploreView::ExploreView(QWidget& panelBase, const Catalog& iniCatalog, ViewServices& services)
    : iniCatalog_(iniCatalog), services_(services)
{
    panelConheca = Controls::addContentPanel(&panelBase, "panelConheca", Section::Explore,
                                             Captions::section(Section::Explore));
    QWidget* panel = panelConheca;
    Image2 = Controls::addPanelBackground(panel, "Image2");

    Label12 =
        Controls::addLabel(panel, "Label12", Captions::section(Section::Explore), 2, 7, 159, 22);
    Label12->setFont(Controls::arialFont(19, true));
    Label11 = Controls::addLabel(panel, "Label11", Captions::consult, 2, 42, 47, 13);

    comboOpcao = Controls::addList(panel, "comboOpcao", 55, 39, 134, 0);
    comboOpcao->addItems({QStringLiteral("Imagens"), QStringLiteral("Mapas")});

    labelConectivo =
        Controls::addLabel(panel, "labelConectivo", defaultConnective, 202, 42, 12, 13);
    comboLocal = Controls::addList(panel, "comboLocal", 227, 39, 166, 1);
    labelImagem =
        Controls::addLabel(panel, "labelImagem", QStringLiteral("Imagem:"), 3, 66, 40, 13);
    comboImagem = Controls::addList(panel, "comboImagem", 55, 63, 338, 2);
    QWidget::setTabOrder(comboOpcao, comboLocal);
    QWidget::setTabOrder(comboLocal, comboImagem);
    // A screen reader reads each list by its label; the state or map list has none of its own.
    Label11->setBuddy(comboOpcao);
    comboOpcao->setAccessibleName(Label11->text());
    labelImagem->setBuddy(comboImagem);
    comboImagem->setAccessibleName(labelImagem->text());

    imageConheca = new PictureBox(panel);
    Controls::setName(imageConheca, "imageConheca");
    imageConheca->setGeometry(5, 88, 387, 345);
    imageConheca->setCenter(true);
    Controls::setHandCursor(imageConheca);
    Controls::makeClickable(imageConheca, Captions::picture, QAccessible::Graphic,
                            Controls::FocusOn::Picture);

    buttonWallpaper = Controls::addPictureButton(panel, "buttonWallpaper", 7, 440,
                                                 QStringLiteral("button_wallpaper"),
                                                 QStringLiteral("Papel de Parede"));
    buttonCopiar = Controls::addCopyButton(panel, "buttonCopiar", 140, 440);
    buttonImprimir = Controls::addPrintButton(panel, "buttonImprimir", 274, 440);

    connectGuarded(comboOpcao, &QComboBox::activated, panel, [this] { comboOpcaoChange(); });
    connectGuarded(comboLocal, &QComboBox::activated, panel, [this] { comboLocalChange(); });
    connectGuarded(comboImagem, &QComboBox::activated, panel, [this] { comboImagemChange(); });
    connectGuarded(imageConheca, &PictureBox::clicked, panel, [this] { imageConhecaClick(); });
    connectGuarded(buttonWallpaper, &PictureBox::clicked, panel,
                   [this] { buttonWallpaperClick(); });
    connectGuarded(buttonCopiar, &PictureBox::clicked, panel, [this] { buttonCopiarClick(); });
    connectGuarded(buttonImprimir, &PictureBox::clicked, panel, [this] { buttonImprimirClick(); });
}

void ExploreView::prepare()
{
    comboOpcao->setCurrentIndex(0);
    comboOpcaoChange();
}

void ExploreView::comboOpcaoChange()
{
    listStates.clear();
    const bool pictures = comboOpcao->currentIndex() == 0;
    if (pictures) {
        imageConheca->show();
        imageConheca->setGeometry(imageConheca->x(), 88, imageConheca->width(), 345);
        iniCatalog_.ReadSectionLines(TitleLayout::statesSection, listStates);
    } else {
        imageConheca->setGeometry(imageConheca->x(), 64, imageConheca->width(), 369);
        imageConheca->show();
    }
    labelImagem->setVisible(pictures);
    comboImagem->setVisible(pictures);
    buttonWallpaper->show();
    labelConectivo->setVisible(pictures);

    comboLocal->clear();
    if (pictures) {
        std::vector<std::string> names;
        names.reserve(listStates.size());
        for (const std::string& line : listStates)
            names.push_back(line.substr(line.find('=') + 1));
        Controls::fillList(*comboLocal, std::move(names));
    } else {
        Controls::fillList(*comboLocal, iniCatalog_.ReadNumberedList(TitleLayout::maps.section,
                                                                     TitleLayout::maps.word));
    }
    Controls::selectFirst(*comboLocal);
    comboLocalChange();
}

void ExploreView::comboLocalChange()
{
    if (comboOpcao->currentIndex() != 0) {
        comboLocal->setAccessibleName(QStringLiteral("Mapa"));
        Controls::setCaption(*imageConheca, comboLocal->currentText());
        services_.loadCatalogPicture(
            *imageConheca, TitleLayout::maps.folder, TitleLayout::maps.section,
            std::string(TitleLayout::maps.fileWord) + Controls::itemNumber(*comboLocal));
        return;
    }
    comboLocal->setAccessibleName(QStringLiteral("Estado"));
    const int p = comboLocal->currentIndex();
    QString connective = defaultConnective;
    // With no state listed there is no state code to look up; the default stands.
    if (p >= 0 && p < int(listStates.size())) {
        const std::string& line = listStates[std::size_t(p)];
        connective = fromCp1252(iniCatalog_.ReadCatalogValue(TitleLayout::connectivesSection,
                                                             line.substr(0, line.find('=')),
                                                             toCp1252(defaultConnective)));
    }
    labelConectivo->setText(connective);
    labelConectivo->resize(labelConectivo->fontMetrics().horizontalAdvance(connective), 13);

    comboImagem->clear();
    Controls::fillList(*comboImagem, iniCatalog_.ReadNumberedList(selectedStateName(),
                                                                  TitleLayout::landscapeWord));
    Controls::selectFirst(*comboImagem);
    comboImagemChange();
}

void ExploreView::comboImagemChange()
{
    Controls::setCaption(*imageConheca, comboImagem->currentText());
    services_.loadCatalogPicture(*imageConheca, TitleLayout::pictureFolder, selectedStateName(),
                                 std::string(TitleLayout::pictureFileWord)
                                     + Controls::itemNumber(*comboImagem));
}

void ExploreView::imageConhecaClick()
{
    services_.showViewer();
}

void ExploreView::buttonWallpaperClick()
{
    services_.setWallpaper();
}

void ExploreView::buttonCopiarClick()
{
    services_.copyPicture();
}

void ExploreView::buttonImprimirClick()
{
    services_.printPicture();
}

std::string ExploreView::selectedStateName() const
{
    return toCp1252(comboLocal->currentText());
}
