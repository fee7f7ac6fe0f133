#include "ui/quintaral_main.h"

#include "ui/quintaral_display.h"

#include "content/path_qt.h"
#include "content/title_layout.h"
#include "controls/accessible_role.h"
#include "controls/busy_work.h"
#include "controls/cursor_table.h"
#include "controls/error_box.h"
#include "controls/file_list.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "controls/rich_text.h"
#include "media/art_resources.h"
#include "media/sound_player.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/credits_view.h"
#include "ui/documents_view.h"
#include "ui/explore_view.h"
#include "ui/reference_view.h"
#include "ui/title_page.h"
#include "ui/title_settings.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QUrl>

TformQuintaral::TformQuintaral(const QString& programFolder, SoundPlayer& soundPlayer)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), soundPlayer_(soundPlayer)
{
    setObjectName(QStringLiteral("formQuintaral"));
    setWindowTitle(TitleSettings::applicationTitle);
    AccessibleRole::set(this, QAccessible::Window);
    setFont(Controls::windowFont());
    buildBaseLayer();
    // An error of the creation handler reaches the error box; the window is created all the same.
    guard([&] { FormCreate(programFolder); });
}

TformQuintaral::~TformQuintaral() = default;

void TformQuintaral::connectWindows(TformFullScreen& viewer, TformDisplay& notice)
{
    services_.connectWindows(viewer, notice);
    notice_ = &notice;
}

void TformQuintaral::FormCreate(const QString& programFolder)
{
    makerAddress_ = TitlePage::address(programFolder);
    picturesAddress_ = TitlePage::address(programFolder, TitleSettings::picturesSection);
    CursorTable::registerCursor(Controls::crHand,
                                CursorTable::pixelCursor(ArtResources::image(QStringLiteral("mao")),
                                                         QPoint(6, 0), devicePixelRatioF()));
    Controls::applyHandCursor(this);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setWindowState(Qt::WindowMaximized);
    pathData = DataFolder::besideProgram(filesystemPath(programFolder));
    // Its failure stops creation here, before the catalogue is opened; the views then find
    // nothing to show. The state list, the current picture and the decoder start empty.
    texts_.LoadTextCollection(pathData.resolve(TitleLayout::textCollectionFile));
    iniCatalog.OpenCatalog(pathData.resolve(TitleLayout::catalogueFile));
    // A catalogue near its size limit takes a few hundred milliseconds to index and list: the
    // window goes on answering meanwhile, taking no input.
    iniCatalog.setLongWork(BusyWork::run);
}

void TformQuintaral::buildBaseLayer()
{
    panelBase = new Panel(this);
    Controls::setName(panelBase, "panelBase");
    panelBase->setGeometry(0, 0, 640, 480);

    Fundo = new PictureBox(panelBase);
    Controls::setName(Fundo, "Fundo");
    Fundo->setGeometry(0, 0, 640, 480);
    Fundo->setPicture(ArtResources::pixmap(QStringLiteral("fundo")));

    // Each hot spot is named as the art beneath it reads; the logo is a link to its maker.
    const struct {
        PictureBox** control;
        const char* name;
        QRect place;
        Section section;
        QString caption;
        QAccessible::Role role;
    } hotSpots[] = {
        {&buttonConheca,
         "buttonConheca",
         {14, 133, 168, 28},
         Section::Explore,
         Captions::section(Section::Explore),
         QAccessible::Button},
        {&buttonDocumentos,
         "buttonDocumentos",
         {14, 187, 211, 28},
         Section::Documents,
         Captions::section(Section::Documents),
         QAccessible::Button},
        {&buttonReferencia,
         "buttonReferencia",
         {14, 240, 195, 28},
         Section::Reference,
         Captions::section(Section::Reference),
         QAccessible::Button},
        {&buttonCreditos,
         "buttonCreditos",
         {14, 295, 99, 28},
         Section::Credits,
         Captions::section(Section::Credits),
         QAccessible::Button},
        {&buttonSair,
         "buttonSair",
         {14, 349, 170, 28},
         Section::None,
         QStringLiteral("Sair"),
         QAccessible::Button},
        {&buttonOrvani,
         "buttonOrvani",
         {10, 405, 170, 52},
         Section::None,
         TitleSettings::makerName,
         QAccessible::Link},
    };
    for (const auto& spot : hotSpots) {
        auto* box = new PictureBox(panelBase);
        Controls::setName(box, spot.name);
        box->setGeometry(spot.place);
        Controls::setSection(box, spot.section);
        Controls::setHandCursor(box);
        Controls::makeClickable(box, spot.caption, spot.role, Controls::FocusOn::Art);
        *spot.control = box;
    }
    for (PictureBox* section : {buttonConheca, buttonDocumentos, buttonReferencia, buttonCreditos})
        connectGuarded(section, &PictureBox::clicked, this,
                       [this, section] { buttonClick(section); });
    connectGuarded(buttonSair, &PictureBox::clicked, this, [this] { buttonSairClick(); });
    connectGuarded(buttonOrvani, &PictureBox::clicked, this, [this] { buttonOrvaniClick(); });

    switch_ = std::make_unique<SectionSwitch>(
        *panelBase, [this](Section section) { prepareSection(section); }, [this] { stopSound(); });
}

void TformQuintaral::buildViews()
{
    if (viewsBuilt_)
        return;
    viewsBuilt_ = true;
    LoadTexto = new RichText(panelBase);
    Controls::setName(LoadTexto, "LoadTexto");
    LoadTexto->setGeometry(0, 0, 113, 49);
    LoadTexto->setWordWrap(false);
    LoadTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LoadTexto->setPlainText(QStringLiteral("LoadTexto"));
    LoadTexto->hide();

    Files = new FileList(panelBase);
    Controls::setName(Files, "Files");
    Files->setGeometry(112, 0, 73, 57);
    Files->setMask(QString::fromLatin1(TitleLayout::listedMask));
    Files->hide();

    texts_.setLoadTexto(*LoadTexto);

    // In the order of their panels, the one beneath the others first.
    reference_ = std::make_unique<ReferenceView>(*panelBase, texts_, services_);
    explore_ = std::make_unique<ExploreView>(*panelBase, iniCatalog, services_);
    documents_ = std::make_unique<DocumentsView>(*panelBase, iniCatalog, *Files, texts_, services_,
                                                 soundPlayer_);
    credits_ = std::make_unique<CreditsView>(*panelBase, picturesAddress_);
}

void TformQuintaral::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!viewsBuilt_)
        QMetaObject::invokeMethod(
            this, [this] { guard([this] { buildViews(); }); }, Qt::QueuedConnection);
}

void TformQuintaral::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    guard([&] { FormResize(); });
}

void TformQuintaral::FormResize()
{
    // C++ division truncates toward zero, which is the rule: a 600-pixel window gives -20.
    panelBase->move((width() - panelBase->width()) / 2, (height() - panelBase->height()) / 2);
}

void TformQuintaral::closeEvent(QCloseEvent* event)
{
    // While the busy notice's job runs the window takes no input, a close from the window
    // manager neither.
    if (event->spontaneous() && notice_ && notice_->busy()) {
        event->ignore();
        return;
    }
    guard([&] { FormClose(); });
    event->accept();
}

void TformQuintaral::FormClose()
{
    setWindowState(Qt::WindowNoState);
    resize(1, height());
    resize(1, 1);
    iniCatalog = Catalog();
    if (explore_)
        explore_->clear();
    bitmapCurrent = QImage();
    jpegLoader = JpegDecoder();
}

void TformQuintaral::buttonClick(QWidget* sender)
{
    buildViews();
    switch_->show(Controls::section(sender));
}

bool TformQuintaral::focusNextPrevChild(bool next)
{
    // Panels are never hidden: every one chosen before stays visible beneath the front one.
    const auto reachable = [&](QWidget* control) {
        return control != this && control->window() == this && control->isVisible()
               && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)
               && !control->focusProxy() && !switch_->covered(*control);
    };
    QWidget* const from = focusWidget() ? focusWidget() : this;
    QWidget* control = from;
    do {
        control = next ? control->nextInFocusChain() : control->previousInFocusChain();
        if (reachable(control)) {
            control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (control != from);
    return false;
}

void TformQuintaral::prepareSection(Section section)
{
    switch (section) {
    case Section::Explore:
        explore_->prepare();
        break;
    case Section::Documents:
        documents_->prepare();
        break;
    case Section::Reference:
        reference_->prepare();
        break;
    case Section::Credits:
    case Section::None:
        // The credits need nothing.
        break;
    }
}

void TformQuintaral::stopSound()
{
    // There is no stop: the title's silencing sound replaces whatever plays, and plays on every
    // switch, also the first (which loads the sound back end, after the first frame), whatever
    // the title made it; without it the desktop's default sound plays, as for any missing sound.
    soundPlayer_.play(services_.dataFile(TitleLayout::silenceFile));
}

void TformQuintaral::buttonSairClick()
{
    close();
}

void TformQuintaral::buttonOrvaniClick()
{
    // The link fails without a word to the user, whatever goes wrong on the way.
    if (!QDesktopServices::openUrl(makerAddress_))
        qWarning("The desktop did not open %s", qUtf8Printable(makerAddress_.toString()));
}
