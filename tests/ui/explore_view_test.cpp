/*
 * Drives the explore section of the real main window by mouse and key, and checks what its lists,
 * label and picture box then show. A test hands a catalogue to enter(), which writes it, opens the
 * window and clicks the hot spot; only then do the fixture's control pointers hold anything. A
 * pick in the mode list refills the place list, a pick of a state refills the picture list, and
 * the fitted size in the box tells which file was loaded. The clipboard is shared state: reading
 * the full size through current() overwrites it.
 */
#include "base/cp1252_qt.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/modal_answer.h"
#include "controls/busy_work.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "tests/support/temp_data_folder.h"
#include "tests/ui/main_window_fixture.h"

#include "tests/support/qt_printers.h"
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Keeps the list's own order, so a comparison with the result also catches a missing, doubled or
// misplaced entry.
QStringList items(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// XX has an empty value, SP has neither a connective nor a section, and figura2 spells its file in
// capitals while the fixture writes am02.jpg: the tests below lean on these oddities.
const char* const sampleCatalog = R"([estados]
AM=Amazonas
XX=
BA=Bahia
SP=São Paulo

[conectivos]
AM=do
BA=da

[Amazonas]
Paisagem1=Encontro das águas
figura1=am01.jpg
Paisagem2=Floresta
figura2=AM02.JPG

[Bahia]
Paisagem1=Centro histórico
figura1=ba01.jpg

[mapas]
1=Brasil
figura1=mapa01.jpg
2=Região Norte
figura2=mapa02.jpg
)";

// Sets up only the pictures. The catalogue comes with enter(), so a test can choose its own and
// must call enter() before it touches a control.
class ExploreViewTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The shapes differ so that fitted sizes tell the pictures apart: in the 387 x 345 box
        // these first three come out as 387 x 290, 387 x 194 and 172 x 345.
        data.writeFile("imagens/am01.jpg", makeJpeg(framedPicture({640, 480}, Qt::darkGreen)));
        data.writeFile("imagens/am02.jpg", makeJpeg(framedPicture({100, 50}, Qt::blue)));
        data.writeFile("imagens/ba01.jpg", makeJpeg(framedPicture({400, 800}, Qt::yellow)));
        data.writeFile("imagens/mapa01.jpg", makeJpeg(framedPicture({800, 400}, Qt::red)));
        data.writeFile("imagens/mapa02.jpg", makeJpeg(framedPicture({300, 300}, Qt::cyan)));
    }

    // A window on the given catalogue, its explore section entered by a click on its hot spot.
    void enter(const QString& catalog)
    {
        data.writeCatalog(catalog);
        open();
        QTest::mouseClick(&find<PictureBox>("buttonConheca"), Qt::LeftButton, {}, QPoint(3, 3));
        // Looked up again on each call, so a test that enters several times, as the failure cases
        // do, works on the window just opened.
        opcao = &find<QComboBox>("comboOpcao");
        local = &find<QComboBox>("comboLocal");
        imagem = &find<QComboBox>("comboImagem");
        conectivo = &find<QLabel>("labelConectivo");
        picture = &find<PictureBox>("imageConheca");
    }
    // The size after fitting to the box, not the size of the file's picture; current() gives that
    // one.
    QSize shown() const { return picture->picture().size(); }
    // The size of the current picture, as Copiar puts it on the clipboard.
    QSize current()
    {
        // Replaces whatever the clipboard held, so a test that checks the clipboard must do so
        // before calling this.
        find<PictureBox>("buttonCopiar").click();
        return QGuiApplication::clipboard()->image().size();
    }

    // These pointers are null until enter() has run.
    QComboBox* opcao = nullptr;
    QComboBox* local = nullptr;
    QComboBox* imagem = nullptr;
    QLabel* conectivo = nullptr;
    PictureBox* picture = nullptr;
};

} // namespace

TEST_F(ExploreViewTest, EnteringFillsEachListOnceAndShowsTheFirstPicture)
{
    enter(QString::fromUtf8(sampleCatalog));
    EXPECT_EQ(opcao->currentText(), "Imagens");
    EXPECT_EQ(items(local), (QStringList{"Amazonas", "Bahia", "São Paulo"}));
    EXPECT_EQ(local->currentIndex(), 0);
    EXPECT_EQ(conectivo->text(), "do");
    EXPECT_EQ(items(imagem), (QStringList{"Encontro das águas", "Floresta"}));
    EXPECT_EQ(imagem->currentIndex(), 0);
    // The fit keeps the proportions and the tighter side decides: 387 / 640 is about 0.605 and 345
    // / 480 about 0.719, so the width fills the box and the height becomes 480 x 0.605, or 290.
    EXPECT_EQ(shown(), QSize(387, 290));
    // The 55 rows left over are split above and below: (345 - 290) / 2 gives 27.
    EXPECT_EQ(picture->pictureOrigin(), QPoint(0, 27));
    EXPECT_EQ(current(), QSize(640, 480));
}

TEST_F(ExploreViewTest, EmptyStateValueKeepsStateLinesAlignedWithTheList)
{
    // The empty XX= line is no state: each listed state finds its own code's connective.
    enter(QString::fromUtf8(sampleCatalog));
    // An assertion, since the key presses below count rows in this list.
    ASSERT_EQ(items(local), (QStringList{"Amazonas", "Bahia", "São Paulo"}));

    // A move in the state list runs its handler and the picture list's, not the mode's.
    local->setFocus();
    QTest::keyClick(local, Qt::Key_Down);
    EXPECT_EQ(local->currentText(), "Bahia");
    EXPECT_EQ(opcao->currentIndex(), 0);
    // Row 1 must lead to BA. If the XX line were counted, row 1 would stand for XX, which has no
    // connective.
    EXPECT_EQ(conectivo->text(), "da");
    EXPECT_EQ(items(imagem), QStringList{"Centro histórico"});
    // Here the height decides: 400 x 345 / 800 is 172.5, which comes out as 172.
    EXPECT_EQ(shown(), QSize(172, 345));

    // São Paulo has no connective and no section: "de", no pictures, an empty box.
    QTest::keyClick(local, Qt::Key_Down);
    EXPECT_EQ(local->currentText(), "São Paulo");
    EXPECT_EQ(conectivo->text(), "de");
    EXPECT_EQ(imagem->count(), 0);
    EXPECT_FALSE(picture->hasPicture());
    EXPECT_EQ(current(), QSize(400, 800)) << "a failed load keeps the last picture";
}

TEST_F(ExploreViewTest, PickingAPictureLoadsItsOwnNumberedFile)
{
    enter(QString::fromUtf8(sampleCatalog));
    imagem->setFocus();
    QTest::keyClick(imagem, Qt::Key_Down);
    // Only the picture's handler runs: the state's would have gone back to the first picture.
    EXPECT_EQ(imagem->currentIndex(), 1);
    EXPECT_EQ(local->currentText(), "Amazonas");
    // figura2 names AM02.JPG, found whatever the case of the file on disk.
    EXPECT_EQ(shown(), QSize(387, 194));
}

TEST_F(ExploreViewTest, ItemTenUsesKeysNumberedTenAndStateNamesMayHoldEquals)
{
    // The value runs from the first equals sign to the end of the line, so the state is called
    // Terra=Mar, and that whole text also names its section.
    QString catalog = "[estados]\nEQ=Terra=Mar\n[Terra=Mar]\n";
    // arg() puts the same number in both %1 marks.
    for (int n = 1; n <= 10; ++n)
        catalog += QStringLiteral("Paisagem%1=Vista %1\n").arg(n);
    // Both other keys lead to the tall ba01.jpg, so a tenth item looked up as figura1 or figura01
    // would show 172 x 345 instead of 387 x 194.
    catalog += "figura10=am02.jpg\nfigura01=ba01.jpg\nfigura1=ba01.jpg\n";
    enter(catalog);
    EXPECT_EQ(items(local), QStringList{"Terra=Mar"});
    ASSERT_EQ(imagem->count(), 10);
    EXPECT_EQ(shown(), QSize(172, 345));

    imagem->setFocus();
    QTest::keyClick(imagem, Qt::Key_End);
    EXPECT_EQ(imagem->currentIndex(), 9);
    // A picture smaller than the box is enlarged: 100 x 50 grows by 3.87 to 387 x 193.5, which
    // comes out as 194.
    EXPECT_EQ(shown(), QSize(387, 194));
}

TEST_F(ExploreViewTest, MapsModeHasItsOwnLayoutAndListAndGoingBackRestarts)
{
    enter(QString::fromUtf8(sampleCatalog));
    // Leaves the first state, so that the return from the maps can show that the list starts over.
    local->setFocus();
    QTest::keyClick(local, Qt::Key_Down);

    // The mode's handler fills the map list and its handler shows the first map.
    opcao->setFocus();
    QTest::keyClick(opcao, Qt::Key_Down);
    // Without the picture list the box starts 24 pixels higher and is 24 taller, with the same
    // lower edge: 64 + 369 and 88 + 345 are both 433.
    EXPECT_EQ(picture->geometry(), QRect(5, 64, 387, 369));
    for (const char* hidden : {"labelImagem", "comboImagem", "labelConectivo"})
        EXPECT_TRUE(find<QWidget>(hidden).isHidden()) << hidden;
    for (const char* button : {"buttonWallpaper", "buttonCopiar", "buttonImprimir"})
        EXPECT_FALSE(find<QWidget>(button).isHidden()) << button;
    EXPECT_EQ(items(local), (QStringList{"Brasil", "Região Norte"}));
    EXPECT_EQ(local->currentIndex(), 0);
    EXPECT_EQ(shown(), QSize(387, 194));

    QTest::keyClick(local, Qt::Key_Down);
    // The square map fills the taller box; in the 345 high box of the other mode it would be 345 x
    // 345.
    EXPECT_EQ(shown(), QSize(369, 369));

    // Back to the pictures, the state lines are read afresh from the first state on.
    QTest::keyClick(opcao, Qt::Key_Up);
    EXPECT_EQ(picture->geometry(), QRect(5, 88, 387, 345));
    EXPECT_EQ(local->currentText(), "Amazonas");
    EXPECT_EQ(conectivo->text(), "do");
    EXPECT_FALSE(imagem->isHidden());
    EXPECT_EQ(shown(), QSize(387, 290));
}

TEST_F(ExploreViewTest, EnteringAgainResetsTheView)
{
    enter(QString::fromUtf8(sampleCatalog));
    opcao->setFocus();
    QTest::keyClick(opcao, Qt::Key_Down);
    // The maps are still in front at this second click, so the checks below can tell a reset from
    // a view left as it was.
    QTest::mouseClick(&find<PictureBox>("buttonConheca"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(opcao->currentIndex(), 0);
    EXPECT_EQ(local->currentText(), "Amazonas");
    EXPECT_EQ(imagem->currentIndex(), 0);
    EXPECT_EQ(shown(), QSize(387, 290));
}

TEST_F(ExploreViewTest, FailuresLeaveTheBoxOrListEmptyAndReportNothing)
{
    // The file exists under a picture's name, so this case fails in decoding and not in finding
    // the file.
    data.writeFile("imagens/fake.jpg", "BM not a picture at all");
    // An empty connective is kept as an empty label, while a missing one becomes "de". The picture
    // list ends at the first missing number, so Paisagem2 without Paisagem1 gives no entries.
    const struct {
        const char* name;
        const char* catalog;
        int states;
        int pictures;
        const char* connective;
    } cases[] = {
        {"missing file", "[estados]\nAM=A\n[A]\nPaisagem1=x\nfigura1=nothere.jpg\n", 1, 1, "de"},
        {"not a JPEG", "[estados]\nAM=A\n[A]\nPaisagem1=x\nfigura1=fake.jpg\n", 1, 1, "de"},
        {"no figura entry", "[estados]\nAM=A\n[A]\nPaisagem1=x\n", 1, 1, "de"},
        {"climbs out of the folder",
         "[estados]\nAM=A\n[A]\nPaisagem1=x\nfigura1=..\\..\\am01.jpg\n", 1, 1, "de"},
        {"state without section", "[estados]\nAM=A\n", 1, 0, "de"},
        {"section without first picture", "[estados]\nAM=A\n[A]\nPaisagem2=x\nfigura2=am01.jpg\n",
         1, 0, "de"},
        {"empty connective", "[estados]\nAM=A\n[conectivos]\nAM=\n", 1, 0, ""},
        {"empty estados", "[estados]\n[mapas]\n1=Brasil\nfigura1=mapa01.jpg\n", 0, 0, "de"},
        {"no catalogue entries at all", "", 0, 0, "de"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalAnswer().run([&] { enter(QString::fromUtf8(c.catalog)); });
        EXPECT_EQ(local->count(), c.states);
        EXPECT_EQ(imagem->count(), c.pictures);
        EXPECT_EQ(conectivo->text(), QString::fromUtf8(c.connective));
        EXPECT_FALSE(picture->hasPicture());
        // The section still comes to the front when it has nothing to show.
        EXPECT_FALSE(find<QWidget>("panelConheca").isHidden());
    }
}

TEST_F(ExploreViewTest, NoMapsLeavesTheMapListAndBoxEmpty)
{
    enter(QString::fromUtf8("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=x\nfigura1=am01.jpg\n"));
    // Without a picture here, the last check would pass even if the change of mode left the box
    // alone.
    ASSERT_TRUE(picture->hasPicture());
    opcao->setFocus();
    QTest::keyClick(opcao, Qt::Key_Down);
    EXPECT_EQ(local->count(), 0);
    EXPECT_FALSE(picture->hasPicture());
}

// A picture decodes on a worker: meanwhile the view still shows the picture before,
// and drops every click, key and screen reader's press, so no second load (nor a viewer, a copy
// or a wallpaper) can begin while one runs.
TEST_F(ExploreViewTest, WhileAPictureDecodesTheViewShowsTheOneBeforeAndTakesNoInput)
{
    // Large and progressive, so that decoding lasts long enough for the queued callback to run
    // during it; runningMeanwhile confirms that it did.
    data.writeFile("imagens/big.jpg",
                   makeJpeg(framedPicture({3000, 3000}, Qt::magenta), JpegKind::Progressive));
    enter("[estados]\nAM=Amazonas\nBA=Bahia\n[Amazonas]\nPaisagem1=Encontro das águas\n"
          "figura1=am01.jpg\nPaisagem2=Grande\nfigura2=big.jpg\n[Bahia]\nPaisagem1=Centro\n"
          "figura1=ba01.jpg\n");
    ASSERT_EQ(shown(), QSize(387, 290));
    // A marker that a copy made during the load would replace.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QWidget& window = *picture->window();
    bool runningMeanwhile = false;
    QSize shownMeanwhile;
    // Queued before the key press that starts the load, so it fires when events are next handled,
    // while the worker decodes.
    QTimer::singleShot(0, &window, [&] {
        runningMeanwhile = BusyWork::running();
        shownMeanwhile = shown();
        for (const char* control : {"imageConheca", "buttonCopiar", "buttonWallpaper"})
            QTest::mouseClick(&find<PictureBox>(control), Qt::LeftButton, {}, QPoint(5, 5));
        // If these keys were taken, Down would move to Bahia and Up would go back to picture 0;
        // the checks on both lists below would fail.
        QTest::keyClick(local, Qt::Key_Down);
        QTest::keyClick(imagem, Qt::Key_Up);
        // A screen reader's press reaches the control without a mouse or key event, so dropping
        // those events alone would not stop it.
        QAccessible::queryAccessibleInterface(&find<PictureBox>("buttonCopiar"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    });
    const QStringList seen = ModalAnswer().run([&] {
        imagem->setFocus();
        QTest::keyClick(imagem, Qt::Key_Down);
        // Handles what is still queued, so that input merely put off until after the load would
        // also show in the checks.
        QCoreApplication::processEvents();
    });
    EXPECT_TRUE(runningMeanwhile);
    EXPECT_EQ(shownMeanwhile, QSize(387, 290)) << "the picture before shows until the fit";
    EXPECT_TRUE(seen.isEmpty()) << seen.join(' ').toStdString();
    EXPECT_FALSE(viewer().isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(local->currentText(), "Amazonas");
    EXPECT_EQ(imagem->currentIndex(), 1);
    EXPECT_EQ(shown(), QSize(345, 345));
    // Comes after the clipboard check because current() copies. The full 3000 x 3000 shows that
    // the new picture took over completely.
    EXPECT_EQ(current(), QSize(3000, 3000));
}
