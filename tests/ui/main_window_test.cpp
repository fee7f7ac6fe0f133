#include "controls/file_list.h"
#include "ui/forms.h"
#include "tests/support/modal_answer.h"
#include "tests/support/mouse_clicks.h"
#include "controls/panel.h"
#include "content/path_qt.h"
#include "controls/picture_box.h"
#include "ui/quintaral_main.h"
#include "controls/rich_text.h"
#include "tests/support/temp_data_folder.h"
#include "controls/label.h"
#include "controls/list_box.h"
#include "tests/ui/main_window_fixture.h"

#include "tests/support/qt_printers.h"
#include <QComboBox>
#include <QScreen>
#include <QTest>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The panel drawn in front at a point of the content area.
Panel* frontPanel(TformQuintaral& window)
{
    QWidget* hit = window.panelBase->childAt(400, 240);
    while (hit && !(qobject_cast<Panel*>(hit) && hit->parentWidget() == window.panelBase))
        hit = hit->parentWidget();
    return qobject_cast<Panel*>(hit);
}

void click(QWidget* hotSpot)
{
    QTest::mouseClick(hotSpot, Qt::LeftButton, {}, QPoint(2, 2));
}

// Records what the section switch has done at the moment it prepares and silences.
class RecordingWindow : public TformQuintaral {
public:
    using TformQuintaral::TformQuintaral;

    QStringList steps;
    int failingTag = -1;

protected:
    void prepareSection(int tag) override
    {
        steps << QStringLiteral("prepare %1, front %2").arg(tag).arg(frontName());
        if (tag == failingTag)
            throw Error(QStringLiteral("Preparation failed"));
        TformQuintaral::prepareSection(tag);
    }
    void stopSound() override { steps << QStringLiteral("silence, front %1").arg(frontName()); }

private:
    QString frontName()
    {
        Panel* front = frontPanel(*this);
        return front && front->isVisible() ? front->objectName() : QStringLiteral("none");
    }
};

class MainWindowTest : public MainWindowFixture<RecordingWindow> {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window = open();
        window->setWindowState(Qt::WindowNoState);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    RecordingWindow* window = nullptr;
};

} // namespace

TEST_F(MainWindowTest, CentresThePanelTruncatingTowardZero)
{
    const struct {
        QSize window;
        QPoint panel;
    } cases[] = {
        {{600, 400}, {-20, -40}},
        {{639, 479}, {0, 0}},
        {{1024, 768}, {192, 144}},
        {{641, 481}, {0, 0}},
    };
    for (const auto& c : cases) {
        window->resize(c.window);
        QTRY_COMPARE(window->size(), c.window);
        EXPECT_EQ(window->panelBase->pos(), c.panel) << c.window.width();
    }
}

TEST_F(MainWindowTest, StartsBlackAndMaximisedWithTheBaseLayerOnly)
{
    RecordingWindow fresh(data.parent());
    EXPECT_TRUE(fresh.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(fresh.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(fresh.palette().color(QPalette::Window), QColor(Qt::black));
    fresh.show();
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    QTRY_COMPARE(fresh.size(), screen);
    EXPECT_EQ(fresh.panelBase->pos(),
              QPoint((screen.width() - 640) / 2, (screen.height() - 480) / 2));
    for (Panel* panel :
         {fresh.panelConheca, fresh.panelDocumentos, fresh.panelRef, fresh.panelCreditos})
        EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(fresh.pathData.root(), filesystemPath(data.path()));
}

TEST_F(MainWindowTest, HotSpotsTakeTheFocusFromTabAloneAndShowTheHand)
{
    for (PictureBox* spot :
         {window->buttonConheca, window->buttonDocumentos, window->buttonReferencia,
          window->buttonCreditos, window->buttonSair, window->buttonOrvani}) {
        // A click leaves the focus where it was.
        EXPECT_EQ(spot->focusPolicy(), Qt::TabFocus);
        EXPECT_FALSE(spot->hasPicture());
        EXPECT_EQ(spot->cursor().hotSpot(), QPoint(6, 0));
        EXPECT_EQ(spot->cursor().pixmap().size(), QSize(32, 32));
        EXPECT_LT(spot->geometry().right(), 240);
    }
}

TEST_F(MainWindowTest, ServiceComponentsAndViewsFollowTheFirstFrame)
{
    QTRY_VERIFY(window->LoadTexto != nullptr);
    EXPECT_TRUE(window->LoadTexto->isHidden());
    EXPECT_EQ(window->LoadTexto->toPlainText(), "LoadTexto");
    EXPECT_EQ(window->LoadTexto->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_TRUE(window->Files->isHidden());
    EXPECT_EQ(window->Files->mask(), "*.jpg");
    ASSERT_NE(window->comboOpcao, nullptr);
    EXPECT_TRUE(window->panelConheca->isHidden()) << "built, not shown";
}

TEST_F(MainWindowTest, EveryControlIsFoundByItsMemberName)
{
    window->buildViews();
    const struct {
        const QWidget* control;
        const char* name;
    } members[] = {
        {window->panelBase, "panelBase"},
        {window->Fundo, "Fundo"},
        {window->buttonConheca, "buttonConheca"},
        {window->buttonDocumentos, "buttonDocumentos"},
        {window->buttonReferencia, "buttonReferencia"},
        {window->buttonCreditos, "buttonCreditos"},
        {window->buttonSair, "buttonSair"},
        {window->buttonOrvani, "buttonOrvani"},
        {window->LoadTexto, "LoadTexto"},
        {window->Files, "Files"},
        {window->panelRef, "panelRef"},
        {window->panelConheca, "panelConheca"},
        {window->panelDocumentos, "panelDocumentos"},
        {window->panelCreditos, "panelCreditos"},
        // Explore view.
        {window->Image2, "Image2"},
        {window->Label12, "Label12"},
        {window->Label11, "Label11"},
        {window->comboOpcao, "comboOpcao"},
        {window->labelConectivo, "labelConectivo"},
        {window->comboLocal, "comboLocal"},
        {window->labelImagem, "labelImagem"},
        {window->comboImagem, "comboImagem"},
        {window->imageConheca, "imageConheca"},
        {window->buttonWallpaper, "buttonWallpaper"},
        {window->buttonCopiar, "buttonCopiar"},
        {window->buttonImprimir, "buttonImprimir"},
        // Reference and credits.
        {window->Image4, "Image4"},
        {window->Label18, "Label18"},
        {window->buttonImprimirRef, "buttonImprimirRef"},
        {window->buttonCopiarRef, "buttonCopiarRef"},
        {window->editRef, "editRef"},
        {window->Image1, "Image1"},
        {window->Label1, "Label1"},
        {window->Label2, "Label2"},
        {window->Label3, "Label3"},
        {window->Label8, "Label8"},
        {window->Label9, "Label9"},
        {window->Label10, "Label10"},
        {window->Label4, "Label4"},
        {window->labelMapas, "labelMapas"},
        // Documents view.
        {window->Image3, "Image3"},
        {window->Label13, "Label13"},
        {window->Label16, "Label16"},
        {window->buttonImprimirDoc, "buttonImprimirDoc"},
        {window->buttonCopiarDoc, "buttonCopiarDoc"},
        {window->labelBandeira, "labelBandeira"},
        {window->labelSom, "labelSom"},
        {window->buttonOuvir, "buttonOuvir"},
        {window->buttonParar, "buttonParar"},
        {window->imageBandeira, "imageBandeira"},
        {window->Imagens, "Imagens"},
        {window->buttonAutor, "buttonAutor"},
        {window->labelBandeiraT, "labelBandeiraT"},
        {window->listSom, "listSom"},
        {window->comboDocumentos, "comboDocumentos"},
        {window->comboDoc, "comboDoc"},
        {window->editDoc, "editDoc"},
    };
    for (const auto& member : members) {
        ASSERT_NE(member.control, nullptr) << member.name;
        EXPECT_EQ(member.control->objectName(), member.name);
        EXPECT_EQ(window->findChildren<const QWidget*>(member.name),
                  QList<const QWidget*>{member.control})
            << member.name << " names one control only";
    }
    EXPECT_EQ(window->objectName(), "formQuintaral");
    // Every control on a panel of the window carries a name.
    for (const Panel* panel : window->findChildren<Panel*>())
        for (const QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(control->objectName().isEmpty()) << control->metaObject()->className();
}

TEST_F(MainWindowTest, SwitchPreparesThenSilencesThenShowsFocusesAndRaises)
{
    click(window->buttonConheca);
    EXPECT_EQ(window->steps, (QStringList{"prepare 1, front none", "silence, front none"}));
    EXPECT_EQ(frontPanel(*window), window->panelConheca);
    EXPECT_EQ(window->focusWidget(), window->comboOpcao);

    window->steps.clear();
    click(window->buttonDocumentos);
    EXPECT_EQ(window->steps,
              (QStringList{"prepare 2, front panelConheca", "silence, front panelConheca"}));
    EXPECT_EQ(frontPanel(*window), window->panelDocumentos);

    click(window->buttonReferencia);
    EXPECT_EQ(frontPanel(*window), window->panelRef);
    // Panels are never hidden: the ones chosen before stay visible beneath.
    for (Panel* panel : {window->panelConheca, window->panelDocumentos, window->panelRef})
        EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(window->panelCreditos->isVisible());

    click(window->buttonConheca);
    EXPECT_EQ(frontPanel(*window), window->panelConheca);
    EXPECT_TRUE(window->panelRef->isVisible());
}

TEST_F(MainWindowTest, ChoosingTheFrontSectionAgainPreparesItAgain)
{
    click(window->buttonConheca);
    window->comboOpcao->setCurrentIndex(1);
    window->comboOpcaoChange();
    window->steps.clear();
    click(window->buttonConheca);
    EXPECT_EQ(window->steps,
              (QStringList{"prepare 1, front panelConheca", "silence, front panelConheca"}));
    EXPECT_EQ(window->comboOpcao->currentIndex(), 0);
    EXPECT_EQ(frontPanel(*window), window->panelConheca);
}

TEST_F(MainWindowTest, ADoubleClickOnAHotSpotSwitchesOnce)
{
    doubleClick(window->buttonReferencia, QPoint(2, 2));
    EXPECT_EQ(window->steps, (QStringList{"prepare 3, front none", "silence, front none"}));
    EXPECT_EQ(frontPanel(*window), window->panelRef);
}

TEST_F(MainWindowTest, CreditsLeaveTheFocusWhereItWas)
{
    click(window->buttonConheca);
    window->comboLocal->setFocus();
    click(window->buttonCreditos);
    EXPECT_EQ(frontPanel(*window), window->panelCreditos);
    EXPECT_EQ(window->focusWidget(), window->comboLocal);
}

TEST_F(MainWindowTest, FailingPreparationShowsTheErrorAndNothingElse)
{
    click(window->buttonConheca);
    window->steps.clear();
    window->failingTag = 2;
    ModalAnswer().expect(QStringLiteral("Quintaral|Preparation failed.|critical")).run([&] {
        click(window->buttonDocumentos);
    });
    EXPECT_EQ(window->steps, QStringList{"prepare 2, front panelConheca"});
    EXPECT_FALSE(window->panelDocumentos->isVisible());
    EXPECT_EQ(frontPanel(*window), window->panelConheca);
}

TEST_F(MainWindowTest, ExitClosesAndShrinksTheWindowFirst)
{
    click(window->buttonSair);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(1, 1));
    EXPECT_TRUE(window->bitmapCurrent.isNull());
}
