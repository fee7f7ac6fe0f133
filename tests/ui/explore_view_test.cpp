#include "content/cp1252_qt.h"
#include "ui/forms.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/modal_answer.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "ui/quintaral_main.h"
#include "tests/support/temp_data_folder.h"
#include "tests/ui/main_window_fixture.h"

#include "tests/support/qt_printers.h"
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records the handler chain while running the real handlers.
class ChainWindow : public TformQuintaral {
public:
    using TformQuintaral::TformQuintaral;
    QStringList calls;

    void comboOpcaoChange() override
    {
        calls << "opcao";
        TformQuintaral::comboOpcaoChange();
    }
    void comboLocalChange() override
    {
        calls << "local";
        TformQuintaral::comboLocalChange();
    }
    void comboImagemChange() override
    {
        calls << "imagem";
        TformQuintaral::comboImagemChange();
    }
};

QStringList items(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

QStringList lines(const std::vector<std::string>& states)
{
    QStringList texts;
    for (const std::string& line : states)
        texts << fromCp1252(line);
    return texts;
}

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

class ExploreViewTest : public MainWindowFixture<ChainWindow> {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        data.writeFile("imagens/am01.jpg", makeJpeg(framedPicture({640, 480}, Qt::darkGreen)));
        data.writeFile("imagens/am02.jpg", makeJpeg(framedPicture({100, 50}, Qt::blue)));
        data.writeFile("imagens/ba01.jpg", makeJpeg(framedPicture({400, 800}, Qt::yellow)));
        data.writeFile("imagens/mapa01.jpg", makeJpeg(framedPicture({800, 400}, Qt::red)));
        data.writeFile("imagens/mapa02.jpg", makeJpeg(framedPicture({300, 300}, Qt::cyan)));
    }

    // A window on the given catalogue, its explore section entered by a click on its hot spot.
    ChainWindow* enter(const QString& catalog)
    {
        data.writeCatalog(catalog);
        ChainWindow* window = open();
        QTest::mouseClick(window->buttonConheca, Qt::LeftButton, {}, QPoint(3, 3));
        return window;
    }
};

QSize shown(const ChainWindow& window)
{
    return window.imageConheca->picture().size();
}

} // namespace

TEST_F(ExploreViewTest, EnteringRunsEachHandlerOnceAndShowsTheFirstPicture)
{
    auto window = enter(QString::fromUtf8(sampleCatalog));
    EXPECT_EQ(window->calls, (QStringList{"opcao", "local", "imagem"}));
    EXPECT_EQ(window->comboOpcao->currentText(), "Imagens");
    EXPECT_EQ(items(window->comboLocal), (QStringList{"Amazonas", "Bahia", "São Paulo"}));
    EXPECT_EQ(window->comboLocal->currentIndex(), 0);
    EXPECT_EQ(window->labelConectivo->text(), "do");
    EXPECT_EQ(items(window->comboImagem), (QStringList{"Encontro das águas", "Floresta"}));
    EXPECT_EQ(shown(*window), QSize(387, 290));
    EXPECT_EQ(window->imageConheca->pictureOrigin(), QPoint(0, 27));
    EXPECT_EQ(window->bitmapCurrent.size(), QSize(640, 480));
}

TEST_F(ExploreViewTest, EmptyStateValueKeepsStateLinesAlignedWithTheList)
{
    auto window = enter(QString::fromUtf8(sampleCatalog));
    EXPECT_EQ(lines(window->listStates), (QStringList{"AM=Amazonas", "BA=Bahia", "SP=São Paulo"}));

    window->calls.clear();
    window->comboLocal->setFocus();
    QTest::keyClick(window->comboLocal, Qt::Key_Down);
    EXPECT_EQ(window->comboLocal->currentText(), "Bahia");
    EXPECT_EQ(window->calls, (QStringList{"local", "imagem"}));
    EXPECT_EQ(window->labelConectivo->text(), "da");
    EXPECT_EQ(shown(*window), QSize(172, 345));

    // São Paulo has no connective and no section: "de", no pictures, an empty box.
    QTest::keyClick(window->comboLocal, Qt::Key_Down);
    EXPECT_EQ(window->labelConectivo->text(), "de");
    EXPECT_EQ(window->comboImagem->count(), 0);
    EXPECT_FALSE(window->imageConheca->hasPicture());
    EXPECT_EQ(window->bitmapCurrent.size(), QSize(400, 800))
        << "a failed load keeps the last picture";
}

TEST_F(ExploreViewTest, PickingAPictureLoadsItsOwnNumberedFile)
{
    auto window = enter(QString::fromUtf8(sampleCatalog));
    window->calls.clear();
    window->comboImagem->setFocus();
    QTest::keyClick(window->comboImagem, Qt::Key_Down);
    EXPECT_EQ(window->calls, QStringList{"imagem"});
    // figura2 names AM02.JPG, found whatever the case of the file on disk.
    EXPECT_EQ(shown(*window), QSize(387, 194));
}

TEST_F(ExploreViewTest, ItemTenUsesKeysNumberedTenAndStateNamesMayHoldEquals)
{
    QString catalog = "[estados]\nEQ=Terra=Mar\n[Terra=Mar]\n";
    for (int n = 1; n <= 10; ++n)
        catalog += QStringLiteral("Paisagem%1=Vista %1\n").arg(n);
    catalog += "figura10=am02.jpg\nfigura01=ba01.jpg\nfigura1=ba01.jpg\n";
    auto window = enter(catalog);
    EXPECT_EQ(items(window->comboLocal), QStringList{"Terra=Mar"});
    ASSERT_EQ(window->comboImagem->count(), 10);
    EXPECT_EQ(shown(*window), QSize(172, 345));

    window->comboImagem->setFocus();
    QTest::keyClick(window->comboImagem, Qt::Key_End);
    EXPECT_EQ(window->comboImagem->currentIndex(), 9);
    EXPECT_EQ(shown(*window), QSize(387, 194));
}

TEST_F(ExploreViewTest, MapsModeHasItsOwnLayoutAndListAndGoingBackRestarts)
{
    auto window = enter(QString::fromUtf8(sampleCatalog));
    window->comboLocal->setFocus();
    QTest::keyClick(window->comboLocal, Qt::Key_Down);

    window->calls.clear();
    window->comboOpcao->setFocus();
    QTest::keyClick(window->comboOpcao, Qt::Key_Down);
    EXPECT_EQ(window->calls, (QStringList{"opcao", "local"}));
    EXPECT_EQ(window->imageConheca->geometry(), QRect(5, 64, 387, 369));
    EXPECT_TRUE(window->listStates.empty());
    for (QWidget* hidden :
         {static_cast<QWidget*>(window->labelImagem), static_cast<QWidget*>(window->comboImagem),
          static_cast<QWidget*>(window->labelConectivo)})
        EXPECT_TRUE(hidden->isHidden());
    for (QWidget* button : {window->buttonWallpaper, window->buttonCopiar, window->buttonImprimir})
        EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(items(window->comboLocal), (QStringList{"Brasil", "Região Norte"}));
    EXPECT_EQ(shown(*window), QSize(387, 194));

    QTest::keyClick(window->comboLocal, Qt::Key_Down);
    EXPECT_EQ(shown(*window), QSize(369, 369));

    QTest::keyClick(window->comboOpcao, Qt::Key_Up);
    EXPECT_EQ(window->imageConheca->geometry(), QRect(5, 88, 387, 345));
    EXPECT_EQ(window->comboLocal->currentText(), "Amazonas");
    EXPECT_FALSE(window->comboImagem->isHidden());
    EXPECT_EQ(shown(*window), QSize(387, 290));
}

TEST_F(ExploreViewTest, EnteringAgainResetsTheView)
{
    auto window = enter(QString::fromUtf8(sampleCatalog));
    window->comboOpcao->setFocus();
    QTest::keyClick(window->comboOpcao, Qt::Key_Down);
    window->calls.clear();
    QTest::mouseClick(window->buttonConheca, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(window->calls, (QStringList{"opcao", "local", "imagem"}));
    EXPECT_EQ(window->comboOpcao->currentIndex(), 0);
    EXPECT_EQ(window->comboLocal->currentText(), "Amazonas");
    EXPECT_EQ(window->comboImagem->currentIndex(), 0);
    EXPECT_EQ(shown(*window), QSize(387, 290));
}

TEST_F(ExploreViewTest, FailuresLeaveTheBoxOrListEmptyAndReportNothing)
{
    data.writeFile("imagens/fake.jpg", "BM not a picture at all");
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
        ChainWindow* window = nullptr;
        ModalAnswer().run([&] { window = enter(QString::fromUtf8(c.catalog)); });
        EXPECT_EQ(window->comboLocal->count(), c.states);
        EXPECT_EQ(window->comboImagem->count(), c.pictures);
        EXPECT_EQ(window->labelConectivo->text(), QString::fromUtf8(c.connective));
        EXPECT_FALSE(window->imageConheca->hasPicture());
        EXPECT_FALSE(window->panelConheca->isHidden());
    }
}

TEST_F(ExploreViewTest, NoMapsLeavesTheMapListAndBoxEmpty)
{
    auto window = enter(
        QString::fromUtf8("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=x\nfigura1=am01.jpg\n"));
    ASSERT_TRUE(window->imageConheca->hasPicture());
    window->comboOpcao->setFocus();
    QTest::keyClick(window->comboOpcao, Qt::Key_Down);
    EXPECT_EQ(window->comboLocal->count(), 0);
    EXPECT_FALSE(window->imageConheca->hasPicture());
}
