#include "controls/panel.h"
#include "controls/picture_box.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_data_folder.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/documents_view.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QDeadlineTimer>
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

class KeyboardTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        data.writeCatalog(QString::fromUtf8(catalog));
        data.writeCollection(QStringLiteral("{\\rtf1\\ansi [referencia]\\par O texto.\\par}"));
        for (const char* name :
             {"imagens/am01.jpg", "imagens/am02.jpg", "imagens/mapa.jpg", "Trevasc/p01.jpg"})
            data.writeFile(name, makeJpeg(framedPicture({300, 200}, Qt::darkGreen)));
        window = open();
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return window->findChild<QWidget*>(QStringLiteral("imageConheca")); }));
    }
    // A control of the main window, by its name.
    QWidget* w(const char* name) { return &find<QWidget>(name); }
    PictureBox& screenBox() { return control<PictureBox>(viewer(), QStringLiteral("Fundo")); }
    void closeViewer() { QTest::mouseClick(&screenBox(), Qt::LeftButton, {}, QPoint(1, 1)); }
    // Runs act from the viewer's modal loop once it shows (or after a few seconds, so that a
    // viewer that never opens fails the test): the fit before it takes no input.
    void whenViewerShows(const std::function<void()>& act)
    {
        auto* timer = new QTimer(window);
        const QDeadlineTimer deadline(5000);
        QObject::connect(timer, &QTimer::timeout, window, [this, timer, act, deadline] {
            if (!viewer().isVisible() && !deadline.hasExpired())
                return;
            timer->stop();
            timer->deleteLater();
            act();
        });
        timer->start(5);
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

    TformQuintaral* window = nullptr;
};

} // namespace

TEST_F(KeyboardTest, ReturnAndSpaceOnTheMenuSwitchAsAClickDoes)
{
    // The first control in the window's order has the focus from the start.
    EXPECT_EQ(window->focusWidget(), w("buttonConheca"));
    w("buttonDocumentos")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w("buttonDocumentos"), Qt::Key_Return);
    EXPECT_TRUE(w("panelDocumentos")->isVisible());
    EXPECT_EQ(window->focusWidget(), w("comboDocumentos"));

    w("buttonConheca")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w("buttonConheca"), Qt::Key_Space);
    EXPECT_EQ(window->focusWidget(), w("comboOpcao"));
    EXPECT_EQ(find<QComboBox>("comboLocal").currentText(), QStringLiteral("Amazonas"));

    // The credits hold nothing that takes the focus on entry: it stays on the menu.
    w("buttonCreditos")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w("buttonCreditos"), Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), w("buttonCreditos"));
    QWidget* hit = w("panelBase")->childAt(400, 240);
    while (hit && hit->parentWidget() != w("panelBase"))
        hit = hit->parentWidget();
    EXPECT_EQ(hit, w("panelCreditos"));
}

TEST_F(KeyboardTest, TabReachesTheMenuAndTheFrontPanelOnlyBothWays)
{
    // Every panel has been shown; the explore view is in front.
    QTest::mouseClick(w("buttonDocumentos"), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(w("buttonReferencia"), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(w("buttonCreditos"), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(w("buttonConheca"), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(window->focusWidget(), w("comboOpcao"));
    const QList<QWidget*> expected = {
        w("comboLocal"),      w("comboImagem"),      w("imageConheca"),
        w("buttonWallpaper"), w("buttonCopiar"),     w("buttonImprimir"),
        w("buttonConheca"),   w("buttonDocumentos"), w("buttonReferencia"),
        w("buttonCreditos"),  w("buttonSair"),       w("buttonOrvani"),
    };
    EXPECT_EQ(tabRound(true), expected);
    QList<QWidget*> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(tabRound(false), reversed);

    // The documents view reads its lists, then its picture, then its buttons left to right.
    QTest::mouseClick(w("buttonDocumentos"), Qt::LeftButton, {}, QPoint(2, 2));
    pick(&find<QComboBox>("comboDocumentos"), DocumentsView::Illustrations);
    const QList<QWidget*> documents = tabRound(true).mid(0, 6);
    EXPECT_EQ(documents, (QList<QWidget*>{w("comboDoc"), w("Imagens"), w("buttonAutor"),
                                          w("buttonCopiarDoc"), w("buttonImprimirDoc"),
                                          w("buttonConheca")}));
}

TEST_F(KeyboardTest, PictureOpensTheViewerWithItsCaptionAndEscapeReturnOrSpaceCloseIt)
{
    QTest::keyClick(w("buttonConheca"), Qt::Key_Return);
    const QString caption = QString::fromUtf8("Encontro das águas");
    EXPECT_EQ(w("imageConheca")->accessibleName(), caption);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w("imageConheca"))->role(),
              QAccessible::Graphic);

    // A mouse click on the picture leaves the focus where it was.
    whenViewerShows([this] { closeViewer(); });
    QTest::mouseClick(w("imageConheca"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(window->focusWidget(), w("comboOpcao"));

    w("imageConheca")->setFocus(Qt::TabFocusReason);
    for (const Qt::Key close : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
        bool open = false;
        QString told;
        whenViewerShows([&] {
            open = viewer().isVisible();
            told = viewer().accessibleName();
            EXPECT_EQ(screenBox().accessibleName(), told);
            QTest::keyClick(&viewer(), close);
        });
        QTest::keyClick(w("imageConheca"), Qt::Key_Return);
        EXPECT_TRUE(open) << QTest::toString(close);
        EXPECT_EQ(told, caption);
        EXPECT_FALSE(viewer().isVisible());
    }
    // Any other key leaves the viewer open.
    bool stillOpen = false;
    whenViewerShows([&] {
        QTest::keyClick(&viewer(), Qt::Key_A);
        stillOpen = viewer().isVisible();
        closeViewer();
    });
    QTest::keyClick(w("imageConheca"), Qt::Key_Space);
    EXPECT_TRUE(stillOpen);
}

TEST_F(KeyboardTest, PictureTellsTheCaptionOfWhatTheViewShows)
{
    QTest::keyClick(w("buttonConheca"), Qt::Key_Return);
    pick(&find<QComboBox>("comboImagem"), 1);
    EXPECT_EQ(w("imageConheca")->accessibleName(), QStringLiteral("Floresta"));
    pick(&find<QComboBox>("comboOpcao"), 1);
    EXPECT_EQ(w("imageConheca")->accessibleName(), QStringLiteral("Brasil"));
    EXPECT_EQ(find<QComboBox>("comboLocal").accessibleName(), QStringLiteral("Mapa"));
    EXPECT_EQ(find<QComboBox>("comboOpcao").accessibleName(), QStringLiteral("Consultar:"));
    // A picture without a caption is still told as a picture.
    find<QComboBox>("comboLocal").clear();
    emit find<QComboBox>("comboLocal").activated(-1);
    EXPECT_EQ(w("imageConheca")->accessibleName(), QStringLiteral("Imagem"));
}

TEST_F(KeyboardTest, ViewerTellsTheCaptionOfThePictureItShows)
{
    ASSERT_TRUE(QFile::remove(data.filePath(QStringLiteral("imagens/am02.jpg"))));
    QTest::keyClick(w("buttonConheca"), Qt::Key_Return);
    pick(&find<QComboBox>("comboImagem"), 1);
    // The box is empty and tells the pick; the viewer shows the picture decoded before.
    EXPECT_FALSE(find<PictureBox>("imageConheca").hasPicture());
    EXPECT_EQ(w("imageConheca")->accessibleName(), QStringLiteral("Floresta"));
    QString told;
    whenViewerShows([&] {
        told = viewer().accessibleName();
        QTest::keyClick(&viewer(), Qt::Key_Escape);
    });
    w("imageConheca")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w("imageConheca"), Qt::Key_Return);
    EXPECT_EQ(told, QString::fromUtf8("Encontro das águas"));
}
