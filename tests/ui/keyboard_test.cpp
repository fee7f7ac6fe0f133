#include "controls/panel.h"
#include "controls/picture_box.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_data_folder.h"
#include "ui/forms.h"
#include "ui/quintaral_full.h"
#include "ui/quintaral_main.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const char* const catalog = R"([estados]
AM=Amazonas
[Amazonas]
Paisagem1=Encontro das águas
figura1=am01.jpg
Paisagem2=Floresta
figura2=am02.jpg
[mapas]
1=Brasil
figura1=mapa.jpg
)";

// The user's pick of an item, as the list raises it.
void pick(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reference view's temporary file goes to a private folder of this test's own.
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        data.writeCatalog(QString::fromUtf8(catalog));
        data.writeCollection(QStringLiteral("{\\rtf1\\ansi [referencia]\\par O texto.\\par}"));
        for (const char* name :
             {"imagens/am01.jpg", "imagens/am02.jpg", "imagens/mapa.jpg", "Trevasc/p01.jpg"})
            data.writeFile(name, makeJpeg(framedPicture({300, 200}, Qt::darkGreen)));
        forms = std::make_unique<Forms>(data.parent());
        window = formQuintaral;
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->buildViews();
    }
    void TearDown() override
    {
        forms.reset();
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    // The controls that Tab (or Shift+Tab) visits from the focus, once round.
    QList<QWidget*> tabRound(bool next)
    {
        QList<QWidget*> visited;
        QWidget* const start = window->focusWidget();
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(window->focusWidget(), next ? Qt::Key_Tab : Qt::Key_Backtab);
            if (window->focusWidget() == start)
                break;
            visited << window->focusWidget();
        }
        return visited;
    }

    QTemporaryDir runtime;
    QByteArray savedRuntime;
    TempDataFolder data;
    std::unique_ptr<Forms> forms;
    TformQuintaral* window = nullptr;
};

} // namespace

TEST_F(KeyboardTest, ReturnAndSpaceOnTheMenuSwitchAsAClickDoes)
{
    // The first control in the window's order has the focus from the start.
    EXPECT_EQ(window->focusWidget(), window->buttonConheca);
    window->buttonDocumentos->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->buttonDocumentos, Qt::Key_Return);
    EXPECT_TRUE(window->panelDocumentos->isVisible());
    EXPECT_EQ(window->focusWidget(), window->comboDocumentos);

    window->buttonConheca->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->buttonConheca, Qt::Key_Space);
    EXPECT_EQ(window->focusWidget(), window->comboOpcao);
    EXPECT_EQ(window->comboLocal->currentText(), QStringLiteral("Amazonas"));

    // The credits hold nothing that takes the focus on entry: it stays on the menu.
    window->buttonCreditos->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->buttonCreditos, Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), window->buttonCreditos);
    QWidget* hit = window->panelBase->childAt(400, 240);
    while (hit && hit->parentWidget() != window->panelBase)
        hit = hit->parentWidget();
    EXPECT_EQ(hit, window->panelCreditos);
}

TEST_F(KeyboardTest, TabReachesTheMenuAndTheFrontPanelOnlyBothWays)
{
    // Every panel has been shown; the explore view is in front.
    QTest::mouseClick(window->buttonDocumentos, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(window->buttonReferencia, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(window->buttonCreditos, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(window->buttonConheca, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(window->focusWidget(), window->comboOpcao);
    const QList<QWidget*> expected = {
        window->comboLocal,      window->comboImagem,      window->imageConheca,
        window->buttonWallpaper, window->buttonCopiar,     window->buttonImprimir,
        window->buttonConheca,   window->buttonDocumentos, window->buttonReferencia,
        window->buttonCreditos,  window->buttonSair,       window->buttonOrvani,
    };
    EXPECT_EQ(tabRound(true), expected);
    QList<QWidget*> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(tabRound(false), reversed);

    // The documents view reads its lists, then its picture, then its buttons left to right.
    QTest::mouseClick(window->buttonDocumentos, Qt::LeftButton, {}, QPoint(2, 2));
    pick(window->comboDocumentos, TformQuintaral::Illustrations);
    const QList<QWidget*> documents = tabRound(true).mid(0, 6);
    EXPECT_EQ(documents, (QList<QWidget*>{window->comboDoc, window->Imagens, window->buttonAutor,
                                          window->buttonCopiarDoc, window->buttonImprimirDoc,
                                          window->buttonConheca}));
}

TEST_F(KeyboardTest, PictureOpensTheViewerWithItsCaptionAndEscapeReturnOrSpaceCloseIt)
{
    QTest::keyClick(window->buttonConheca, Qt::Key_Return);
    const QString caption = QString::fromUtf8("Encontro das águas");
    EXPECT_EQ(window->imageConheca->accessibleName(), caption);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->imageConheca)->role(),
              QAccessible::Graphic);

    // A mouse click on the picture leaves the focus where it was.
    QTimer::singleShot(0, [] { formFullScreen->FundoClick(); });
    QTest::mouseClick(window->imageConheca, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(window->focusWidget(), window->comboOpcao);

    window->imageConheca->setFocus(Qt::TabFocusReason);
    for (const Qt::Key close : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
        bool open = false;
        QString told;
        QTimer::singleShot(0, [&] {
            open = formFullScreen->isVisible();
            told = formFullScreen->accessibleName();
            EXPECT_EQ(formFullScreen->Fundo->accessibleName(), told);
            QTest::keyClick(formFullScreen, close);
        });
        QTest::keyClick(window->imageConheca, Qt::Key_Return);
        EXPECT_TRUE(open) << QTest::toString(close);
        EXPECT_EQ(told, caption);
        EXPECT_FALSE(formFullScreen->isVisible());
    }
    // Any other key leaves the viewer open.
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        QTest::keyClick(formFullScreen, Qt::Key_A);
        stillOpen = formFullScreen->isVisible();
        formFullScreen->FundoClick();
    });
    QTest::keyClick(window->imageConheca, Qt::Key_Space);
    EXPECT_TRUE(stillOpen);
}

TEST_F(KeyboardTest, PictureTellsTheCaptionOfWhatTheViewShows)
{
    QTest::keyClick(window->buttonConheca, Qt::Key_Return);
    pick(window->comboImagem, 1);
    EXPECT_EQ(window->imageConheca->accessibleName(), QStringLiteral("Floresta"));
    pick(window->comboOpcao, 1);
    EXPECT_EQ(window->imageConheca->accessibleName(), QStringLiteral("Brasil"));
    EXPECT_EQ(window->comboLocal->accessibleName(), QStringLiteral("Mapa"));
    EXPECT_EQ(window->comboOpcao->accessibleName(), QStringLiteral("Consultar:"));
    // A picture without a caption is still told as a picture.
    window->comboLocal->clear();
    window->comboLocalChange();
    EXPECT_EQ(window->imageConheca->accessibleName(), QStringLiteral("Imagem"));
}

TEST_F(KeyboardTest, ViewerTellsTheCaptionOfThePictureItShows)
{
    ASSERT_TRUE(QFile::remove(data.filePath(QStringLiteral("imagens/am02.jpg"))));
    QTest::keyClick(window->buttonConheca, Qt::Key_Return);
    pick(window->comboImagem, 1);
    // The box is empty and tells the pick; the viewer shows the picture decoded before.
    EXPECT_FALSE(window->imageConheca->hasPicture());
    EXPECT_EQ(window->imageConheca->accessibleName(), QStringLiteral("Floresta"));
    QString told;
    QTimer::singleShot(0, [&] {
        told = formFullScreen->accessibleName();
        QTest::keyClick(formFullScreen, Qt::Key_Escape);
    });
    window->imageConheca->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->imageConheca, Qt::Key_Return);
    EXPECT_EQ(told, QString::fromUtf8("Encontro das águas"));
}
