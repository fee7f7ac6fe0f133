#include "ui/quintaral_main.h"

#include "title/art_resources.h"
#include "ui/controls.h"
#include "controls/accessible_role.h"
#include "controls/cursor_table.h"
#include "controls/error_box.h"
#include "controls/file_list.h"
#include "media/picture_fit.h"
#include "controls/panel.h"
#include "content/path_qt.h"
#include "controls/picture_box.h"
#include "ui/quintaral_full.h"
#include "controls/rich_text.h"
#include "content/title_layout.h"
#include "ui/title_settings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

TformQuintaral* formQuintaral = nullptr;

TformQuintaral::TformQuintaral(const QString& programFolder)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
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

void TformQuintaral::FormCreate(const QString& programFolder)
{
    CursorTable::registerCursor(Controls::crHand,
                                QCursor(ArtResources::pixmap(QStringLiteral("mao")), 6, 0));
    Controls::applyHandCursor(this);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setWindowState(Qt::WindowMaximized);
    pathData = DataFolder::besideProgram(filesystemPath(programFolder));
    // Its failure stops creation here, before the catalogue is opened; the views then find
    // nothing to show. The state list, the current picture and the decoder start empty.
    LoadTextCollection();
    iniCatalog.OpenCatalog(pathData.resolve(TitleLayout::catalogueFile));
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
        int tag;
        QString caption;
        QAccessible::Role role;
    } hotSpots[] = {
        {&buttonConheca, "buttonConheca", {14, 133, 168, 28}, 1,
         QStringLiteral("Conheça o Brasil"), QAccessible::Button},
        {&buttonDocumentos, "buttonDocumentos", {14, 187, 211, 28}, 2,
         QStringLiteral("Documentos Históricos"), QAccessible::Button},
        {&buttonReferencia, "buttonReferencia", {14, 240, 195, 28}, 3,
         QStringLiteral("Referência Histórica"), QAccessible::Button},
        {&buttonCreditos, "buttonCreditos", {14, 295, 99, 28}, 4, QStringLiteral("Créditos"),
         QAccessible::Button},
        {&buttonSair, "buttonSair", {14, 349, 170, 28}, 0, QStringLiteral("Sair"),
         QAccessible::Button},
        {&buttonOrvani, "buttonOrvani", {10, 405, 170, 52}, 0, TitleSettings::makerName,
         QAccessible::Link},
    };
    for (const auto& spot : hotSpots) {
        auto* box = new PictureBox(panelBase);
        Controls::setName(box, spot.name);
        box->setGeometry(spot.place);
        Controls::setTag(box, spot.tag);
        Controls::setHandCursor(box);
        Controls::makeClickable(box, spot.caption, spot.role, Controls::FocusOn::Art);
        *spot.control = box;
    }
    for (PictureBox* section : {buttonConheca, buttonDocumentos, buttonReferencia, buttonCreditos})
        handle(section, &PictureBox::clicked, [this, section] { buttonClick(section); });
    handle(buttonSair, &PictureBox::clicked, [this] { buttonSairClick(); });
    handle(buttonOrvani, &PictureBox::clicked, [this] { buttonOrvaniClick(); });

    panelRef = addContentPanel("panelRef", 3, QStringLiteral("Referência Histórica"));
    panelConheca = addContentPanel("panelConheca", 1, QStringLiteral("Conheça o Brasil"));
    panelDocumentos = addContentPanel("panelDocumentos", 2, QStringLiteral("Documentos Históricos"));
    panelCreditos = addContentPanel("panelCreditos", 4, QStringLiteral("Créditos"));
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

    buildReferencePanel();
    buildExplorePanel();
    buildDocumentsPanel();
    buildCreditsPanel();
}

void TformQuintaral::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!viewsBuilt_)
        QMetaObject::invokeMethod(
            this, [this] { guard([this] { buildViews(); }); }, Qt::QueuedConnection);
}

Panel* TformQuintaral::addContentPanel(const char* name, int tag, const QString& section)
{
    auto* panel = new Panel(panelBase);
    Controls::setName(panel, name);
    panel->setAccessibleName(section);
    panel->setGeometry(240, 0, 400, 480);
    // The window's black stays outside: a panel shows paper beneath its controls.
    QPalette paper = panel->palette();
    paper.setColor(QPalette::Window, QColor(0xf4, 0xec, 0xd8));
    panel->setPalette(paper);
    panel->setAutoFillBackground(true);
    Controls::setTag(panel, tag);
    panel->hide();
    return panel;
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
    guard([&] { FormClose(); });
    event->accept();
}

void TformQuintaral::FormClose()
{
    setWindowState(Qt::WindowNoState);
    resize(1, height());
    resize(1, 1);
    iniCatalog = Catalog();
    listStates.clear();
    bitmapCurrent = QImage();
    jpegLoader = JpegDecoder();
}

void TformQuintaral::buttonClick(QWidget* sender)
{
    buildViews();
    const int tag = Controls::tag(sender);
    prepareSection(tag);
    stopSound();
    Panel* target = nullptr;
    for (QObject* child : panelBase->children()) {
        auto* panel = qobject_cast<Panel*>(child);
        if (panel && Controls::tag(panel) == tag) {
            target = panel;
            break;
        }
    }
    if (!target)
        return;
    target->show();
    for (QObject* child : target->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && Controls::tabPosition(control) == 0 && (control->focusPolicy() & Qt::TabFocus))
            control->setFocus(Qt::OtherFocusReason);
    }
    target->raise();
}

bool TformQuintaral::focusNextPrevChild(bool next)
{
    // Panels are never hidden: every one chosen before stays visible beneath the front one.
    Panel* front = nullptr;
    for (QObject* child : panelBase->children()) {
        auto* panel = qobject_cast<Panel*>(child);
        if (panel && Controls::tag(panel) != 0 && panel->isVisible())
            front = panel;
    }
    const auto reachable = [&](QWidget* control) {
        if (control == this || control->window() != this || !control->isVisible()
            || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus)
            || control->focusProxy())
            return false;
        for (QWidget* up = control; up && up != panelBase; up = up->parentWidget())
            if (up->parentWidget() == panelBase && qobject_cast<Panel*>(up) && up != front)
                return false;
        return true;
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

void TformQuintaral::prepareSection(int tag)
{
    switch (tag) {
    case 1:
        comboOpcao->setCurrentIndex(0);
        comboOpcaoChange();
        break;
    case 2:
        comboDocumentos->setCurrentIndex(0);
        comboDocumentosChange();
        break;
    case 3:
        prepareReference();
        break;
    default:
        // The credits need nothing.
        break;
    }
}

QString TformQuintaral::silencingSound() const
{
    // There is no stop: the title's silent sound replaces whatever plays.
    return qtPath(pathData.resolve(TitleLayout::silenceFile));
}

void TformQuintaral::stopSound()
{
    soundPlayer.silence(silencingSound());
}

void TformQuintaral::buttonSairClick()
{
    close();
}

void TformQuintaral::buttonOrvaniClick()
{
    // The link fails silently, whatever goes wrong on the way.
    try {
        QDesktopServices::openUrl(QUrl(TitleSettings::makerAddress));
    } catch (...) {
    }
}

void TformQuintaral::FitBitmap(const QImage& bitmap, PictureBox& box)
{
    fitIntoBox(bitmap, box);
}

void TformQuintaral::ImagensClick()
{
    showViewer();
}

void TformQuintaral::showViewer()
{
    // Fitted anew from the shared picture every time; with none decoded yet the fit fails
    // and no viewer opens.
    FitBitmap(bitmapCurrent, *formFullScreen->Fundo);
    formFullScreen->setCaption(captionCurrent);
    formFullScreen->ShowModal();
}

void TformQuintaral::noteCaption(const PictureBox& box)
{
    // A box left empty by a failed load leaves bitmapCurrent, and so its caption, as it was.
    if (box.hasPicture())
        captionCurrent = box.accessibleName();
}
