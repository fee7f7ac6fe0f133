#include "controls/file_list.h"
#include "tests/support/jpeg_maker.h"
#include "controls/list_box.h"
#include "tests/support/modal_answer.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "ui/quintaral_main.h"
#include "controls/rich_text.h"
#include "tests/support/rich_text_lines.h"
#include "tests/support/temp_data_folder.h"
#include "tests/ui/main_window_fixture.h"

#include "tests/support/qt_printers.h"
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records the handler chain while running the real handlers.
class ChainWindow : public TformQuintaral {
public:
    using TformQuintaral::TformQuintaral;
    QStringList calls;

    void comboDocumentosChange() override
    {
        calls << "documentos";
        TformQuintaral::comboDocumentosChange();
    }
    void comboDocChange() override
    {
        calls << "doc";
        TformQuintaral::comboDocChange();
    }
    void buttonPararClick() override
    {
        calls << "parar";
        TformQuintaral::buttonPararClick();
    }
};

QStringList items(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

QStringList names(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The user's pick of an item, as the list raises it.
void pick(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

const char* const sampleCatalog = R"([Bandeiras]
1=Bandeira do Império
2=Bandeira sem texto
3=Bandeira sem figura
texto1=A bandeira do Império do Brasil.
figura1=imperio.jpg
figura2=imperio.jpg
texto3=Sem figura.

[Documentos Sonoros]
Texto1=Discurso
Arquivo1=discurso.wav
Texto2=Hino cantado
Texto3=Entrevista
Arquivo3=entrevista.wav

[Hinos]
1=Hino Nacional
2=Hino da Independência
3=Hino Perdido

[imagens]
1=Primeira legenda
2=Segunda legenda
3=Terceira legenda

[trevasc]
1=Nota sobre o autor.
)";

// The hymns' sections; the other categories need none.
const QString sampleCollection =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
                   "[Hino Nacional]\\par\r\n"
                   "Texto sobre o hino nacional\\par\r\n"
                   "[Hino da Independ\\'eancia]\\par\r\n"
                   "Texto sobre o hino de 1822\\par\r\n"
                   "}\r\n");

class DocumentsViewTest : public MainWindowFixture<ChainWindow> {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        data.writeCollection(sampleCollection);
        data.writeFile("imagens/imperio.jpg", makeJpeg(framedPicture({434, 290}, Qt::darkGreen)));
        data.writeFile("Imagens Historicas/praia.jpg",
                       makeJpeg(framedPicture({300, 100}, Qt::blue)));
        data.writeFile("Imagens Historicas/Igreja.jpg",
                       makeJpeg(framedPicture({100, 50}, Qt::red)));
        data.writeFile("Imagens Historicas/Museu.JPG",
                       makeJpeg(framedPicture({100, 100}, Qt::cyan)));
        data.writeFile("Imagens Historicas/notas.txt", "não é figura");
        data.writeFile("Trevasc/prancha01.jpg", makeJpeg(framedPicture({770, 642}, Qt::gray)));
        data.writeFile("Trevasc/prancha02.jpg", makeJpeg(framedPicture({50, 100}, Qt::yellow)));
    }

    // A window on the given catalogue, its documents section entered by a click on its hot spot.
    ChainWindow* enter(const QString& catalog = QString::fromUtf8(sampleCatalog))
    {
        data.writeCatalog(catalog);
        ChainWindow* window = open();
        QTest::mouseClick(window->buttonDocumentos, Qt::LeftButton, {}, QPoint(3, 3));
        return window;
    }
};

QSize shown(const PictureBox* box)
{
    return box->picture().size();
}

} // namespace

TEST_F(DocumentsViewTest, EnteringShowsTheFirstFlagWhateverWasShownBefore)
{
    auto window = enter();
    EXPECT_EQ(window->calls, (QStringList{"documentos", "doc"}));
    EXPECT_EQ(window->comboDocumentos->currentText(), "Bandeiras Históricas");
    EXPECT_EQ(items(window->comboDoc),
              (QStringList{"Bandeira do Império", "Bandeira sem texto", "Bandeira sem figura"}));
    EXPECT_EQ(window->labelBandeiraT->text(), "Bandeira do Império");
    EXPECT_EQ(window->labelBandeira->text(), "A bandeira do Império do Brasil.");
    // Fitted into 217 x 145 at the top-left corner.
    EXPECT_EQ(shown(window->imageBandeira), QSize(217, 145));
    EXPECT_EQ(window->imageBandeira->pictureOrigin(), QPoint(0, 0));
    EXPECT_EQ(window->focusWidget(), window->comboDocumentos);

    pick(window->comboDocumentos, 4);
    window->calls.clear();
    QTest::mouseClick(window->buttonDocumentos, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(window->calls, (QStringList{"documentos", "doc"}));
    EXPECT_EQ(window->comboDocumentos->currentIndex(), 0);
    EXPECT_EQ(window->comboDoc->currentIndex(), 0);
}

TEST_F(DocumentsViewTest, EachCategoryShowsItsOwnControls)
{
    auto window = enter();
    EXPECT_EQ(
        items(window->comboDocumentos),
        (QStringList{"Bandeiras Históricas", "Documentos Sonoros", "Hinos", "Imagens Históricas",
                     "\"Álbum de viagem pelas terras do Brasil\", de Trevasc"}));
    const QList<QWidget*> controls = {
        window->comboDoc,        window->labelBandeiraT, window->imageBandeira,
        window->labelBandeira,   window->listSom,        window->labelSom,
        window->buttonOuvir,     window->buttonParar,    window->editDoc,
        window->Imagens,         window->buttonAutor,    window->buttonImprimirDoc,
        window->buttonCopiarDoc,
    };
    const struct {
        int category;
        const char* shown; // one letter per control above
        int imagensHeight;
    } cases[] = {
        {0, "SSSSHHHHHHHSS", 313}, {1, "HHHHSSSSHHHHH", 313}, {2, "SHHHHHHHSHHSS", 313},
        {3, "SHHHHSHHHSHSS", 257}, {4, "SHHHHHHHHSSSS", 321},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        pick(window->comboDocumentos, c.category);
        for (int i = 0; i < controls.size(); ++i)
            EXPECT_EQ(controls[i]->isVisibleTo(window->panelDocumentos), c.shown[i] == 'S') << i;
        for (QWidget* always :
             {static_cast<QWidget*>(window->Image3), static_cast<QWidget*>(window->Label13),
              static_cast<QWidget*>(window->Label16),
              static_cast<QWidget*>(window->comboDocumentos)})
            EXPECT_TRUE(always->isVisibleTo(window->panelDocumentos));
        // The height is the category's only when it sets one; the top never moves.
        if (c.category >= 3) {
            EXPECT_EQ(window->Imagens->geometry(), QRect(0, 112, 385, c.imagensHeight));
        }
    }
}

TEST_F(DocumentsViewTest, HistoricImagesAreListedInNameOrderWithNumberedCaptions)
{
    auto window = enter();
    window->calls.clear();
    pick(window->comboDocumentos, 3);
    EXPECT_EQ(window->calls, (QStringList{"documentos", "doc"}));
    EXPECT_EQ(names(window->Files), (QStringList{"Igreja.jpg", "Museu.JPG", "praia.jpg"}));
    EXPECT_EQ(items(window->comboDoc),
              (QStringList{"Imagens Históricas - Imagem nº1", "Imagens Históricas - Imagem nº2",
                           "Imagens Históricas - Imagem nº3"}));
    // Each picture told by its shape, fitted into 385 x 257.
    EXPECT_EQ(window->labelSom->text(), "Primeira legenda");
    EXPECT_EQ(shown(window->Imagens), QSize(385, 192));

    pick(window->comboDoc, 1);
    EXPECT_EQ(window->labelSom->text(), "Segunda legenda");
    EXPECT_EQ(shown(window->Imagens), QSize(257, 257));
    EXPECT_EQ(window->bitmapCurrent.size(), QSize(100, 100));

    // A file that sorts first takes caption 1; every other one moves to the next number.
    data.writeFile("Imagens Historicas/Abertura.jpg",
                   makeJpeg(framedPicture({60, 120}, Qt::white)));
    pick(window->comboDocumentos, 3);
    pick(window->comboDoc, 1);
    EXPECT_EQ(window->labelSom->text(), "Segunda legenda");
    EXPECT_EQ(shown(window->Imagens), QSize(385, 192)) << "Igreja.jpg, now second";
    pick(window->comboDoc, 0);
    EXPECT_EQ(window->labelSom->text(), "Primeira legenda");
    EXPECT_EQ(shown(window->Imagens), QSize(128, 257));
    pick(window->comboDoc, 3);
    EXPECT_EQ(window->labelSom->text(), "") << "no entry 4";
    EXPECT_EQ(shown(window->Imagens), QSize(385, 128));
}

TEST_F(DocumentsViewTest, IllustrationsBeginWithTheQuoteAndOnlyTheyShowTheAuthor)
{
    auto window = enter();
    pick(window->comboDocumentos, 4);
    EXPECT_EQ(items(window->comboDoc),
              (QStringList{"\"Álbum de viagem pelas terras do Brasil\", de Trevasc - nº1",
                           "\"Álbum de viagem pelas terras do Brasil\", de Trevasc - nº2"}));
    EXPECT_EQ(shown(window->Imagens), QSize(385, 321));
    pick(window->comboDoc, 1);
    EXPECT_EQ(shown(window->Imagens), QSize(160, 321));

    ModalAnswer().expect(QStringLiteral("Quintaral|Nota sobre o autor.|information")).run([&] {
        QTest::mouseClick(window->buttonAutor, Qt::LeftButton, {}, QPoint(3, 3));
    });
}

TEST_F(DocumentsViewTest, AuthorNoteIsAnInformationBoxWithOneButton)
{
    auto window = enter(QStringLiteral("[outra]\n"));
    pick(window->comboDocumentos, 4);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString text = QStringLiteral("unset");
    ModalAnswer()
        .expect(QStringLiteral("Quintaral|*"))
        .onBox([&](const QMessageBox& box) {
            icon = box.icon();
            buttons = box.standardButtons();
            text = box.text();
        })
        .run([&] { window->buttonAutorClick(); });
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttons, QMessageBox::Ok);
    EXPECT_EQ(text, "") << "an absent note shows an empty box";
}

TEST_F(DocumentsViewTest, SoundListKeepsTheCaptionAndAnswersOnlyTheUser)
{
    auto window = enter();
    pick(window->comboDocumentos, 3);
    pick(window->comboDoc, 2);
    ASSERT_EQ(window->labelSom->text(), "Terceira legenda");

    window->calls.clear();
    pick(window->comboDocumentos, 1);
    EXPECT_EQ(window->calls, QStringList{"documentos"});
    EXPECT_EQ(names(window->listSom), (QStringList{"Discurso", "Hino cantado", "Entrevista"}));
    EXPECT_EQ(window->listSom->currentRow(), 0);
    EXPECT_EQ(window->labelSom->text(), "Terceira legenda") << "kept from the historic image";

    // A pick of the entry already selected, then a keyboard move.
    QListWidget* list = window->listSom;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(window->calls, (QStringList{"documentos", "parar"}));
    EXPECT_EQ(window->labelSom->text(), "Discurso");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(window->calls, (QStringList{"documentos", "parar", "parar"}));
    EXPECT_EQ(window->labelSom->text(), "Hino cantado");

    // Other buttons neither pick nor move the selection away from the caption.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(list->viewport(), button, {},
                          list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(window->calls, (QStringList{"documentos", "parar", "parar"}));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(list->item(1)->isSelected());

    // The program's selection and a click below the entries raise nothing.
    window->calls.clear();
    list->setCurrentRow(2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, 270));
    QTest::keyClick(list, Qt::Key_Down); // already the last entry
    EXPECT_TRUE(window->calls.isEmpty()) << window->calls.join(',').toStdString();

    QTest::mouseClick(window->buttonParar, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(window->calls, QStringList{"parar"});
    EXPECT_EQ(window->labelSom->text(), "Entrevista");
}

TEST_F(DocumentsViewTest, AnEmptySoundListLeavesTheCaption)
{
    auto window = enter(QStringLiteral("[Documentos Sonoros]\nArquivo1=discurso.wav\n"));
    pick(window->comboDocumentos, 1);
    EXPECT_EQ(window->listSom->count(), 0);
    const QString caption = window->labelSom->text();
    QTest::mouseClick(window->buttonParar, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(window->listSom->viewport(), Qt::LeftButton, {}, QPoint(30, 5));
    QTest::mouseClick(window->buttonOuvir, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(window->calls.count("parar"), 1);
    EXPECT_EQ(window->labelSom->text(), caption);
}

TEST_F(DocumentsViewTest, FlagFailuresClearThePictureAndStillSetBothLabels)
{
    auto window = enter();
    const QImage before = window->bitmapCurrent;
    pick(window->comboDoc, 1);
    EXPECT_EQ(window->labelBandeiraT->text(), "Bandeira sem texto");
    EXPECT_EQ(window->labelBandeira->text(), "");
    EXPECT_TRUE(window->imageBandeira->hasPicture());
    pick(window->comboDoc, 2);
    EXPECT_EQ(window->labelBandeiraT->text(), "Bandeira sem figura");
    EXPECT_EQ(window->labelBandeira->text(), "Sem figura.");
    EXPECT_FALSE(window->imageBandeira->hasPicture());
    EXPECT_EQ(window->bitmapCurrent.size(), before.size())
        << "a failed load keeps the last picture";
}

TEST_F(DocumentsViewTest, PictureFailuresClearTheBoxAndKeepTheLastPicture)
{
    // Igreja cannot be read: the caption stays; Museu is read but not decoded (an empty file
    // passes the read): the caption is already the new one.
    data.writeFile("Imagens Historicas/Igreja.jpg", "not a picture");
    data.writeFile("Imagens Historicas/Museu.JPG", "");
    auto window = enter();
    pick(window->comboDocumentos, 3);
    EXPECT_FALSE(window->Imagens->hasPicture());
    pick(window->comboDoc, 2);
    ASSERT_TRUE(window->Imagens->hasPicture());
    ASSERT_EQ(window->labelSom->text(), "Terceira legenda");
    pick(window->comboDoc, 0);
    EXPECT_FALSE(window->Imagens->hasPicture());
    EXPECT_EQ(window->labelSom->text(), "Terceira legenda") << "kept";
    pick(window->comboDoc, 1);
    EXPECT_FALSE(window->Imagens->hasPicture());
    EXPECT_EQ(window->labelSom->text(), "Segunda legenda");
    EXPECT_EQ(window->bitmapCurrent.size(), QSize(300, 100)) << "the picture decoded before";

    // An empty folder: no items, an empty box.
    pick(window->comboDoc, 2);
    ASSERT_TRUE(window->Imagens->hasPicture());
    for (const char* name : {"prancha01.jpg", "prancha02.jpg"})
        QFile::remove(data.filePath(QStringLiteral("Trevasc/") + name));
    pick(window->comboDocumentos, 4);
    EXPECT_EQ(window->comboDoc->count(), 0);
    EXPECT_EQ(window->comboDoc->currentIndex(), -1);
    EXPECT_FALSE(window->Imagens->hasPicture());
}

TEST_F(DocumentsViewTest, AMissingFolderReachesTheErrorBoxAndTheProgramGoesOn)
{
    auto window = enter();
    pick(window->comboDocumentos, 3);
    ASSERT_TRUE(window->Imagens->hasPicture());
    QDir(data.filePath("Trevasc")).removeRecursively();
    window->calls.clear();
    ModalAnswer().expect(QStringLiteral("Quintaral|No such file or directory.|critical")).run([&] {
        pick(window->comboDocumentos, 4);
    });
    EXPECT_EQ(window->calls, QStringList{"documentos"}) << "the rest of the handler is skipped";
    EXPECT_EQ(window->comboDoc->count(), 0);
    EXPECT_TRUE(window->buttonAutor->isVisibleTo(window->panelDocumentos));
    EXPECT_TRUE(window->Imagens->hasPicture()) << "the picture it had";

    pick(window->comboDocumentos, 0);
    EXPECT_EQ(window->labelBandeiraT->text(), "Bandeira do Império");
}

TEST_F(DocumentsViewTest, HymnsAreCutFromTheTextCollectionByTheirNames)
{
    auto window = enter();
    window->calls.clear();
    pick(window->comboDocumentos, 2);
    EXPECT_EQ(window->calls, (QStringList{"documentos", "doc"}));
    EXPECT_EQ(items(window->comboDoc),
              (QStringList{"Hino Nacional", "Hino da Independência", "Hino Perdido"}));
    EXPECT_EQ(linesOf(*window->editDoc), QStringList{"Texto sobre o hino nacional"});
    EXPECT_FALSE(QFile::exists(temporary())) << "deleted once loaded";

    pick(window->comboDoc, 1);
    EXPECT_EQ(linesOf(*window->editDoc), QStringList{"Texto sobre o hino de 1822"});
    // A name without a section gives what the extraction gives for it: an empty text.
    pick(window->comboDoc, 2);
    EXPECT_EQ(linesOf(*window->editDoc), QStringList{});
    EXPECT_TRUE(window->editDoc->isReadOnly());
}

TEST_F(DocumentsViewTest, WithoutAHymnListTheEmptyKeyIsExtracted)
{
    auto window = enter(QStringLiteral("[Bandeiras]\n1=Uma\n"));
    pick(window->comboDocumentos, 2);
    EXPECT_EQ(window->comboDoc->count(), 0);
    EXPECT_EQ(window->calls.count("doc"), 2) << "called all the same";
    EXPECT_EQ(linesOf(*window->editDoc), QStringList{});
}
