#include "controls/file_list.h"
#include "tests/support/jpeg_maker.h"
#include "controls/list_box.h"
#include "tests/support/modal_answer.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "controls/rich_text.h"
#include "tests/support/rich_text_lines.h"
#include "tests/support/temp_data_folder.h"
#include "tests/ui/main_window_fixture.h"

#include "tests/support/qt_printers.h"
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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

QStringList names(const ListBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->text(i);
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

class DocumentsViewTest : public MainWindowFixture {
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
    void enter(const QString& catalog = QString::fromUtf8(sampleCatalog))
    {
        data.writeCatalog(catalog);
        window = open();
        QTest::mouseClick(&find<PictureBox>("buttonDocumentos"), Qt::LeftButton, {}, QPoint(3, 3));
        comboDocumentos = &find<QComboBox>("comboDocumentos");
        comboDoc = &find<QComboBox>("comboDoc");
        labelBandeira = &find<QLabel>("labelBandeira");
        labelBandeiraT = &find<QLabel>("labelBandeiraT");
        imageBandeira = &find<PictureBox>("imageBandeira");
        listSom = &find<ListBox>("listSom");
        labelSom = &find<QLabel>("labelSom");
        buttonOuvir = &find<PictureBox>("buttonOuvir");
        buttonParar = &find<PictureBox>("buttonParar");
        editDoc = &find<RichText>("editDoc");
        Imagens = &find<PictureBox>("Imagens");
        buttonAutor = &find<PictureBox>("buttonAutor");
        buttonImprimirDoc = &find<PictureBox>("buttonImprimirDoc");
        buttonCopiarDoc = &find<PictureBox>("buttonCopiarDoc");
        Files = &find<FileList>("Files");
        Image3 = &find<PictureBox>("Image3");
        Label13 = &find<QLabel>("Label13");
        Label16 = &find<QLabel>("Label16");
        panelDocumentos = &find<Panel>("panelDocumentos");
    }
    // The size of the current picture, as Copiar puts it on the clipboard.
    QSize current()
    {
        buttonCopiarDoc->click();
        return QGuiApplication::clipboard()->image().size();
    }

    TformQuintaral* window = nullptr;
    QComboBox* comboDocumentos = nullptr;
    QComboBox* comboDoc = nullptr;
    QLabel* labelBandeira = nullptr;
    QLabel* labelBandeiraT = nullptr;
    PictureBox* imageBandeira = nullptr;
    ListBox* listSom = nullptr;
    QLabel* labelSom = nullptr;
    PictureBox* buttonOuvir = nullptr;
    PictureBox* buttonParar = nullptr;
    RichText* editDoc = nullptr;
    PictureBox* Imagens = nullptr;
    PictureBox* buttonAutor = nullptr;
    PictureBox* buttonImprimirDoc = nullptr;
    PictureBox* buttonCopiarDoc = nullptr;
    FileList* Files = nullptr;
    PictureBox* Image3 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label16 = nullptr;
    Panel* panelDocumentos = nullptr;
};

QSize shown(const PictureBox* box)
{
    return box->picture().size();
}

} // namespace

TEST_F(DocumentsViewTest, EnteringShowsTheFirstFlagWhateverWasShownBefore)
{
    enter();
    EXPECT_EQ(comboDocumentos->currentText(), "Bandeiras Históricas");
    EXPECT_EQ(items(comboDoc),
              (QStringList{"Bandeira do Império", "Bandeira sem texto", "Bandeira sem figura"}));
    EXPECT_EQ(labelBandeiraT->text(), "Bandeira do Império");
    EXPECT_EQ(labelBandeira->text(), "A bandeira do Império do Brasil.");
    // Fitted into 217 x 145 at the top-left corner.
    EXPECT_EQ(shown(imageBandeira), QSize(217, 145));
    EXPECT_EQ(imageBandeira->pictureOrigin(), QPoint(0, 0));
    EXPECT_EQ(window->focusWidget(), comboDocumentos);

    pick(comboDocumentos, 4);
    QTest::mouseClick(&find<PictureBox>("buttonDocumentos"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(comboDocumentos->currentIndex(), 0);
    EXPECT_EQ(comboDoc->currentIndex(), 0);
}

TEST_F(DocumentsViewTest, EachCategoryShowsItsOwnControls)
{
    enter();
    EXPECT_EQ(
        items(comboDocumentos),
        (QStringList{"Bandeiras Históricas", "Documentos Sonoros", "Hinos", "Imagens Históricas",
                     "\"Álbum de viagem pelas terras do Brasil\", de Trevasc"}));
    const QList<QWidget*> controls = {
        comboDoc,        labelBandeiraT, imageBandeira,
        labelBandeira,   listSom,        labelSom,
        buttonOuvir,     buttonParar,    editDoc,
        Imagens,         buttonAutor,    buttonImprimirDoc,
        buttonCopiarDoc,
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
        pick(comboDocumentos, c.category);
        for (int i = 0; i < controls.size(); ++i)
            EXPECT_EQ(controls[i]->isVisibleTo(panelDocumentos), c.shown[i] == 'S') << i;
        for (QWidget* always :
             {static_cast<QWidget*>(Image3), static_cast<QWidget*>(Label13),
              static_cast<QWidget*>(Label16),
              static_cast<QWidget*>(comboDocumentos)})
            EXPECT_TRUE(always->isVisibleTo(panelDocumentos));
        // The height is the category's only when it sets one; the top never moves.
        if (c.category >= 3) {
            EXPECT_EQ(Imagens->geometry(), QRect(0, 112, 385, c.imagensHeight));
        }
    }
}

TEST_F(DocumentsViewTest, HistoricImagesAreListedInNameOrderWithNumberedCaptions)
{
    enter();
    pick(comboDocumentos, 3);
    EXPECT_EQ(names(Files), (QStringList{"Igreja.jpg", "Museu.JPG", "praia.jpg"}));
    EXPECT_EQ(items(comboDoc),
              (QStringList{"Imagens Históricas - Imagem nº1", "Imagens Históricas - Imagem nº2",
                           "Imagens Históricas - Imagem nº3"}));
    // Each picture told by its shape, fitted into 385 x 257.
    EXPECT_EQ(labelSom->text(), "Primeira legenda");
    EXPECT_EQ(shown(Imagens), QSize(385, 192));

    pick(comboDoc, 1);
    EXPECT_EQ(labelSom->text(), "Segunda legenda");
    EXPECT_EQ(shown(Imagens), QSize(257, 257));
    EXPECT_EQ(current(), QSize(100, 100));

    // A file that sorts first takes caption 1; every other one moves to the next number.
    data.writeFile("Imagens Historicas/Abertura.jpg",
                   makeJpeg(framedPicture({60, 120}, Qt::white)));
    pick(comboDocumentos, 3);
    pick(comboDoc, 1);
    EXPECT_EQ(labelSom->text(), "Segunda legenda");
    EXPECT_EQ(shown(Imagens), QSize(385, 192)) << "Igreja.jpg, now second";
    pick(comboDoc, 0);
    EXPECT_EQ(labelSom->text(), "Primeira legenda");
    EXPECT_EQ(shown(Imagens), QSize(128, 257));
    pick(comboDoc, 3);
    EXPECT_EQ(labelSom->text(), "") << "no entry 4";
    EXPECT_EQ(shown(Imagens), QSize(385, 128));
}

TEST_F(DocumentsViewTest, IllustrationsBeginWithTheQuoteAndOnlyTheyShowTheAuthor)
{
    enter();
    pick(comboDocumentos, 4);
    EXPECT_EQ(items(comboDoc),
              (QStringList{"\"Álbum de viagem pelas terras do Brasil\", de Trevasc - nº1",
                           "\"Álbum de viagem pelas terras do Brasil\", de Trevasc - nº2"}));
    EXPECT_EQ(shown(Imagens), QSize(385, 321));
    pick(comboDoc, 1);
    EXPECT_EQ(shown(Imagens), QSize(160, 321));

    ModalAnswer().expect(QStringLiteral("Quintaral|Nota sobre o autor.|information")).run([&] {
        QTest::mouseClick(buttonAutor, Qt::LeftButton, {}, QPoint(3, 3));
    });
}

TEST_F(DocumentsViewTest, AuthorNoteIsAnInformationBoxWithOneButton)
{
    enter(QStringLiteral("[outra]\n"));
    pick(comboDocumentos, 4);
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
        .run([&] { buttonAutor->click(); });
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttons, QMessageBox::Ok);
    EXPECT_EQ(text, "") << "an absent note shows an empty box";
}

TEST_F(DocumentsViewTest, SoundListKeepsTheCaptionAndAnswersOnlyTheUser)
{
    enter();
    pick(comboDocumentos, 3);
    pick(comboDoc, 2);
    ASSERT_EQ(labelSom->text(), "Terceira legenda");

    pick(comboDocumentos, 1);
    EXPECT_EQ(names(listSom), (QStringList{"Discurso", "Hino cantado", "Entrevista"}));
    EXPECT_EQ(listSom->currentRow(), 0);
    EXPECT_EQ(labelSom->text(), "Terceira legenda") << "kept from the historic image";

    // A pick of the entry already selected, then a keyboard move.
    ListBox* list = listSom;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->entryRect(0).center());
    EXPECT_EQ(labelSom->text(), "Discurso");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(labelSom->text(), "Hino cantado");

    // Other buttons neither pick nor move the selection away from the caption.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(list->viewport(), button, {}, list->entryRect(2).center());
    EXPECT_EQ(labelSom->text(), "Hino cantado");
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->selectionModel()->selectedRows(),
              QModelIndexList{list->model()->index(1, 0)});

    // The program's selection and a click below the entries raise nothing.
    list->setCurrentRow(2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, 270));
    QTest::keyClick(list, Qt::Key_Down); // already the last entry
    EXPECT_EQ(labelSom->text(), "Hino cantado") << "no pick ran";

    QTest::mouseClick(buttonParar, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(labelSom->text(), "Entrevista");
}

TEST_F(DocumentsViewTest, AnEmptySoundListLeavesTheCaption)
{
    enter(QStringLiteral("[Documentos Sonoros]\nArquivo1=discurso.wav\n"));
    pick(comboDocumentos, 1);
    EXPECT_EQ(listSom->count(), 0);
    const QString caption = labelSom->text();
    QTest::mouseClick(buttonParar, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(listSom->viewport(), Qt::LeftButton, {}, QPoint(30, 5));
    QTest::mouseClick(buttonOuvir, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(labelSom->text(), caption);
}

TEST_F(DocumentsViewTest, FlagFailuresClearThePictureAndStillSetBothLabels)
{
    enter();
    const QSize before = current();
    pick(comboDoc, 1);
    EXPECT_EQ(labelBandeiraT->text(), "Bandeira sem texto");
    EXPECT_EQ(labelBandeira->text(), "");
    EXPECT_TRUE(imageBandeira->hasPicture());
    pick(comboDoc, 2);
    EXPECT_EQ(labelBandeiraT->text(), "Bandeira sem figura");
    EXPECT_EQ(labelBandeira->text(), "Sem figura.");
    EXPECT_FALSE(imageBandeira->hasPicture());
    EXPECT_EQ(current(), before)
        << "a failed load keeps the last picture";
}

TEST_F(DocumentsViewTest, PictureFailuresClearTheBoxAndKeepTheLastPicture)
{
    // Igreja cannot be read: the caption stays; Museu is read but not decoded (an empty file
    // passes the read): the caption is already the new one.
    data.writeFile("Imagens Historicas/Igreja.jpg", "not a picture");
    data.writeFile("Imagens Historicas/Museu.JPG", "");
    enter();
    pick(comboDocumentos, 3);
    EXPECT_FALSE(Imagens->hasPicture());
    pick(comboDoc, 2);
    ASSERT_TRUE(Imagens->hasPicture());
    ASSERT_EQ(labelSom->text(), "Terceira legenda");
    pick(comboDoc, 0);
    EXPECT_FALSE(Imagens->hasPicture());
    EXPECT_EQ(labelSom->text(), "Terceira legenda") << "kept";
    pick(comboDoc, 1);
    EXPECT_FALSE(Imagens->hasPicture());
    EXPECT_EQ(labelSom->text(), "Segunda legenda");
    EXPECT_EQ(current(), QSize(300, 100)) << "the picture decoded before";

    // An empty folder: no items, an empty box.
    pick(comboDoc, 2);
    ASSERT_TRUE(Imagens->hasPicture());
    for (const char* name : {"prancha01.jpg", "prancha02.jpg"})
        QFile::remove(data.filePath(QStringLiteral("Trevasc/") + name));
    pick(comboDocumentos, 4);
    EXPECT_EQ(comboDoc->count(), 0);
    EXPECT_EQ(comboDoc->currentIndex(), -1);
    EXPECT_FALSE(Imagens->hasPicture());
}

TEST_F(DocumentsViewTest, AMissingFolderReachesTheErrorBoxAndTheProgramGoesOn)
{
    enter();
    pick(comboDocumentos, 3);
    ASSERT_TRUE(Imagens->hasPicture());
    QDir(data.filePath("Trevasc")).removeRecursively();
    ModalAnswer().expect(QStringLiteral("Quintaral|No such file or directory.|critical")).run([&] {
        pick(comboDocumentos, 4);
    });
    // The rest of the handler is skipped: the item's handler never runs.
    EXPECT_EQ(comboDoc->count(), 0);
    EXPECT_TRUE(buttonAutor->isVisibleTo(panelDocumentos));
    EXPECT_TRUE(Imagens->hasPicture()) << "the picture it had";

    pick(comboDocumentos, 0);
    EXPECT_EQ(labelBandeiraT->text(), "Bandeira do Império");
}

TEST_F(DocumentsViewTest, HymnsAreCutFromTheTextCollectionByTheirNames)
{
    enter();
    pick(comboDocumentos, 2);
    EXPECT_EQ(items(comboDoc),
              (QStringList{"Hino Nacional", "Hino da Independência", "Hino Perdido"}));
    EXPECT_EQ(linesOf(*editDoc), QStringList{"Texto sobre o hino nacional"});
    EXPECT_FALSE(QFile::exists(temporary())) << "deleted once loaded";

    pick(comboDoc, 1);
    EXPECT_EQ(linesOf(*editDoc), QStringList{"Texto sobre o hino de 1822"});
    // A name without a section gives what the extraction gives for it: an empty text.
    pick(comboDoc, 2);
    EXPECT_EQ(linesOf(*editDoc), QStringList{});
    EXPECT_TRUE(editDoc->isReadOnly());
}

TEST_F(DocumentsViewTest, WithoutAHymnListTheEmptyKeyIsExtracted)
{
    enter(QStringLiteral("[Bandeiras]\n1=Uma\n"));
    pick(comboDocumentos, 2);
    EXPECT_EQ(comboDoc->count(), 0);
    // The item's handler runs all the same: the placeholder gives way to the empty key's text.
    EXPECT_EQ(editDoc->toPlainText(), "");
    EXPECT_EQ(linesOf(*editDoc), QStringList{});
}
