#include "base/error.h"
#include "controls/file_list.h"
#include "controls/label.h"
#include "controls/list_box.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "controls/rich_text.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/modal_answer.h"
#include "tests/support/mouse_clicks.h"
#include "tests/support/qt_printers.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/controls.h"
#include "ui/section_switch.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The panel drawn in front at a point of the content area.
Panel* frontPanel(QWidget& panelBase)
{
    QWidget* hit = panelBase.childAt(400, 240);
    while (hit && !(qobject_cast<Panel*>(hit) && hit->parentWidget() == &panelBase))
        hit = hit->parentWidget();
    return qobject_cast<Panel*>(hit);
}

void click(QWidget& hotSpot)
{
    QTest::mouseClick(&hotSpot, Qt::LeftButton, {}, QPoint(2, 2));
}

class MainWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window = open();
        window->setWindowState(Qt::WindowNoState);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    Panel* front() { return frontPanel(find<Panel>("panelBase")); }

    TformQuintaral* window = nullptr;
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
        EXPECT_EQ(find<Panel>("panelBase").pos(), c.panel) << c.window.width();
    }
}

TEST_F(MainWindowTest, StartsBlackAndMaximisedWithTheBaseLayerOnly)
{
    data.writeCatalog("[estados]\nAM=A\n[A]\nPaisagem1=x\nfigura1=a.jpg\n");
    data.writeFile("imagens/a.jpg", makeJpeg(framedPicture({40, 30}, Qt::red)));
    TformQuintaral* fresh = open();
    EXPECT_TRUE(fresh->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(fresh->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(fresh->palette().color(QPalette::Window), QColor(Qt::black));
    fresh->show();
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    QTRY_COMPARE(fresh->size(), screen);
    EXPECT_EQ(find<Panel>("panelBase").pos(),
              QPoint((screen.width() - 640) / 2, (screen.height() - 480) / 2));
    for (const Panel* panel : fresh->findChildren<Panel*>()) {
        if (Controls::section(panel) != Section::None) {
            EXPECT_FALSE(panel->isVisible()) << panel->objectName().toStdString();
        }
    }
    // The data folder is the one beside the program.
    click(find<PictureBox>("buttonConheca"));
    EXPECT_TRUE(find<PictureBox>("imageConheca").hasPicture());
}

TEST_F(MainWindowTest, HotSpotsTakeTheFocusFromTabAloneAndShowTheHand)
{
    for (const char* name : {"buttonConheca", "buttonDocumentos", "buttonReferencia",
                             "buttonCreditos", "buttonSair", "buttonOrvani"}) {
        const PictureBox& spot = find<PictureBox>(name);
        // A click leaves the focus where it was.
        EXPECT_EQ(spot.focusPolicy(), Qt::TabFocus) << name;
        EXPECT_FALSE(spot.hasPicture());
        EXPECT_EQ(spot.cursor().hotSpot(), QPoint(6, 0));
        EXPECT_EQ(spot.cursor().pixmap().size(), QSize(32, 32));
        EXPECT_LT(spot.geometry().right(), 240);
    }
}

TEST_F(MainWindowTest, ServiceComponentsAndViewsFollowTheFirstFrame)
{
    QTRY_VERIFY(window->findChild<RichText*>(QStringLiteral("LoadTexto")) != nullptr);
    const RichText& loadTexto = find<RichText>("LoadTexto");
    EXPECT_TRUE(loadTexto.isHidden());
    EXPECT_EQ(loadTexto.toPlainText(), "LoadTexto");
    EXPECT_EQ(loadTexto.lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_TRUE(find<FileList>("Files").isHidden());
    EXPECT_EQ(find<FileList>("Files").mask(), "*.jpg");
    find<QComboBox>("comboOpcao");
    EXPECT_TRUE(find<Panel>("panelConheca").isHidden()) << "built, not shown";
}

TEST_F(MainWindowTest, EveryControlIsFoundByItsNameAsOneControlOfItsKind)
{
    QTRY_VERIFY(window->findChild<QWidget*>(QStringLiteral("imageConheca")) != nullptr);
    const struct {
        const char* name;
        const char* kind;
    } controls[] = {
        {"panelBase", "Panel"},
        {"Fundo", "PictureBox"},
        {"buttonConheca", "PictureBox"},
        {"buttonDocumentos", "PictureBox"},
        {"buttonReferencia", "PictureBox"},
        {"buttonCreditos", "PictureBox"},
        {"buttonSair", "PictureBox"},
        {"buttonOrvani", "PictureBox"},
        {"LoadTexto", "RichText"},
        {"Files", "FileList"},
        {"panelRef", "Panel"},
        {"panelConheca", "Panel"},
        {"panelDocumentos", "Panel"},
        {"panelCreditos", "Panel"},
        // Explore view.
        {"Image2", "PictureBox"},
        {"Label12", "Label"},
        {"Label11", "Label"},
        {"comboOpcao", "QComboBox"},
        {"labelConectivo", "Label"},
        {"comboLocal", "QComboBox"},
        {"labelImagem", "Label"},
        {"comboImagem", "QComboBox"},
        {"imageConheca", "PictureBox"},
        {"buttonWallpaper", "PictureBox"},
        {"buttonCopiar", "PictureBox"},
        {"buttonImprimir", "PictureBox"},
        // Reference and credits.
        {"Image4", "PictureBox"},
        {"Label18", "Label"},
        {"buttonImprimirRef", "PictureBox"},
        {"buttonCopiarRef", "PictureBox"},
        {"editRef", "RichText"},
        {"Image1", "PictureBox"},
        {"Label1", "Label"},
        {"Label2", "Label"},
        {"Label3", "Label"},
        {"Label8", "Label"},
        {"Label9", "Label"},
        {"Label10", "Label"},
        {"Label4", "Label"},
        {"labelMapas", "Label"},
        // Documents view.
        {"Image3", "PictureBox"},
        {"Label13", "Label"},
        {"Label16", "Label"},
        {"buttonImprimirDoc", "PictureBox"},
        {"buttonCopiarDoc", "PictureBox"},
        {"labelBandeira", "Label"},
        {"labelSom", "Label"},
        {"buttonOuvir", "PictureBox"},
        {"buttonParar", "PictureBox"},
        {"imageBandeira", "PictureBox"},
        {"Imagens", "PictureBox"},
        {"buttonAutor", "PictureBox"},
        {"labelBandeiraT", "Label"},
        {"listSom", "ListBox"},
        {"comboDocumentos", "QComboBox"},
        {"comboDoc", "QComboBox"},
        {"editDoc", "RichText"},
    };
    for (const auto& c : controls)
        EXPECT_STREQ(find<QWidget>(c.name).metaObject()->className(), c.kind) << c.name;
    EXPECT_EQ(window->objectName(), "formQuintaral");
    // Every control on a panel of the window carries a name.
    for (const Panel* panel : window->findChildren<Panel*>())
        for (const QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(control->objectName().isEmpty()) << control->metaObject()->className();
}

TEST_F(MainWindowTest, SwitchShowsFocusesAndRaisesAndKeepsTheOthersBeneath)
{
    click(find<PictureBox>("buttonConheca"));
    EXPECT_EQ(front(), &find<Panel>("panelConheca"));
    EXPECT_EQ(window->focusWidget(), &find<QComboBox>("comboOpcao"));

    click(find<PictureBox>("buttonDocumentos"));
    EXPECT_EQ(front(), &find<Panel>("panelDocumentos"));

    click(find<PictureBox>("buttonReferencia"));
    EXPECT_EQ(front(), &find<Panel>("panelRef"));
    // Panels are never hidden: the ones chosen before stay visible beneath.
    for (const char* panel : {"panelConheca", "panelDocumentos", "panelRef"})
        EXPECT_TRUE(find<Panel>(panel).isVisible()) << panel;
    EXPECT_FALSE(find<Panel>("panelCreditos").isVisible());

    click(find<PictureBox>("buttonConheca"));
    EXPECT_EQ(front(), &find<Panel>("panelConheca"));
    EXPECT_TRUE(find<Panel>("panelRef").isVisible());
}

TEST_F(MainWindowTest, ChoosingTheFrontSectionAgainPreparesItAgain)
{
    click(find<PictureBox>("buttonConheca"));
    QComboBox& opcao = find<QComboBox>("comboOpcao");
    opcao.setCurrentIndex(1);
    emit opcao.activated(1);
    click(find<PictureBox>("buttonConheca"));
    EXPECT_EQ(opcao.currentIndex(), 0);
    EXPECT_EQ(front(), &find<Panel>("panelConheca"));
}

TEST_F(MainWindowTest, ADoubleClickOnAHotSpotSwitchesOnce)
{
    data.writeCollection(QStringLiteral("{\\rtf1\\ansi [referencia]\\par O texto.\\par}"));
    window = open();
    window->setWindowState(Qt::WindowNoState);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    PictureBox& hotSpot = find<PictureBox>("buttonReferencia");
    // What one switch does to the reference text, against what a double click does.
    click(hotSpot);
    QSignalSpy once(&find<RichText>("editRef"), &QTextEdit::textChanged);
    click(hotSpot);
    const qsizetype single = once.count();
    ASSERT_GT(single, 0);
    QSignalSpy twice(&find<RichText>("editRef"), &QTextEdit::textChanged);
    doubleClick(&hotSpot, QPoint(2, 2));
    EXPECT_EQ(twice.count(), single);
    EXPECT_EQ(front(), &find<Panel>("panelRef"));
}

TEST_F(MainWindowTest, CreditsLeaveTheFocusWhereItWas)
{
    click(find<PictureBox>("buttonConheca"));
    find<QComboBox>("comboLocal").setFocus();
    click(find<PictureBox>("buttonCreditos"));
    EXPECT_EQ(front(), &find<Panel>("panelCreditos"));
    EXPECT_EQ(window->focusWidget(), &find<QComboBox>("comboLocal"));
}

TEST_F(MainWindowTest, FailingPreparationShowsTheErrorAndNothingElse)
{
    click(find<PictureBox>("buttonConheca"));
    // A folder where the temporary file should be: the reference cannot be prepared.
    ASSERT_TRUE(QDir(runtime.path()).mkdir(QStringLiteral("~temp.rtf")));
    ModalAnswer()
        .expect(QStringLiteral("Quintaral|Cannot create file %1.|critical").arg(temporary()))
        .run([&] { click(find<PictureBox>("buttonReferencia")); });
    EXPECT_FALSE(find<Panel>("panelRef").isVisible());
    EXPECT_EQ(front(), &find<Panel>("panelConheca"));
}

TEST_F(MainWindowTest, ExitClosesAndShrinksTheWindowFirstAndFreesThePicture)
{
    data.writeCatalog("[estados]\nAM=A\n[A]\nPaisagem1=x\nfigura1=a.jpg\n");
    data.writeFile("imagens/a.jpg", makeJpeg(framedPicture({40, 30}, Qt::red)));
    window = open();
    window->setWindowState(Qt::WindowNoState);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    click(find<PictureBox>("buttonConheca"));
    ASSERT_TRUE(find<PictureBox>("imageConheca").hasPicture());

    click(find<PictureBox>("buttonSair"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(1, 1));
    // With the current picture freed, Copiar has nothing to copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    find<PictureBox>("buttonCopiar").click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

namespace {

// The switch on panels of its own, recording at each step which panel is in front.
class SectionSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base.resize(640, 480);
        for (const auto& [name, section] : {std::pair{"panelRef", Section::Reference},
                                            std::pair{"panelConheca", Section::Explore},
                                            std::pair{"panelDocumentos", Section::Documents},
                                            std::pair{"panelCreditos", Section::Credits}}) {
            Panel* panel = Controls::addContentPanel(&base, name, section, QString());
            // The explore panel has a control at tab position 0, the credits none.
            if (section == Section::Explore) {
                first = Controls::addList(panel, "first", 0, 0, 50, 0);
                Controls::addList(panel, "second", 0, 30, 50, 1);
            }
        }
        base.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&base));
    }
    QString frontName() const
    {
        const Panel* front = sections.front();
        return front ? front->objectName() : QStringLiteral("none");
    }

    QWidget base;
    QWidget* first = nullptr;
    QStringList steps;
    Section failing = Section::None;
    SectionSwitch sections{base,
                           [this](Section section) {
                               steps << QStringLiteral("prepare %1, front %2")
                                            .arg(int(section))
                                            .arg(frontName());
                               if (section == failing)
                                   throw Error(QStringLiteral("Preparation failed"));
                           },
                           [this] { steps << QStringLiteral("silence, front %1").arg(frontName()); }};
};

} // namespace

TEST_F(SectionSwitchTest, PreparesThenSilencesThenShowsFocusesAndRaises)
{
    sections.show(Section::Explore);
    EXPECT_EQ(steps, (QStringList{"prepare 1, front none", "silence, front none"}));
    EXPECT_EQ(frontName(), "panelConheca");
    EXPECT_EQ(frontPanel(base), sections.front());
    EXPECT_EQ(base.focusWidget(), first);

    steps.clear();
    sections.show(Section::Documents);
    EXPECT_EQ(steps,
              (QStringList{"prepare 2, front panelConheca", "silence, front panelConheca"}));
    EXPECT_EQ(frontPanel(base), sections.front());
    EXPECT_EQ(frontName(), "panelDocumentos");
    EXPECT_TRUE(sections.covered(*first));

    // The front section chosen again is prepared again.
    steps.clear();
    sections.show(Section::Documents);
    EXPECT_EQ(steps, (QStringList{"prepare 2, front panelDocumentos",
                                  "silence, front panelDocumentos"}));
}

TEST_F(SectionSwitchTest, FailingPreparationStopsTheSwitchBeforeTheSilence)
{
    sections.show(Section::Explore);
    steps.clear();
    failing = Section::Documents;
    EXPECT_THROW(sections.show(Section::Documents), Error);
    EXPECT_EQ(steps, QStringList{"prepare 2, front panelConheca"});
    EXPECT_EQ(frontName(), "panelConheca");
    EXPECT_FALSE(control<Panel>(base, QStringLiteral("panelDocumentos")).isVisible());
}
