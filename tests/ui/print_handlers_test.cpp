#include "tests/support/jpeg_maker.h"
#include "controls/picture_box.h"
#include "tests/support/print_queue.h"
#include "ui/documents_view.h"
#include "controls/rich_text.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/modal_answer.h"
#include "tests/ui/main_window_fixture.h"

#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMimeData>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const QString done = QStringLiteral("Quintaral|Impressão concluída|information");

// The print dialog, confirmed or cancelled.
const QString printDialog = QStringLiteral("PrintDialog");

class PrintHandlersTest : public MainWindowFixture {
protected:
    void open(const QString& catalog)
    {
        data.writeCatalog(catalog);
        window = openShown();
        click("buttonConheca");
    }
    void click(const char* name)
    {
        QTest::mouseClick(&find<PictureBox>(name), Qt::LeftButton, {}, QPoint(3, 3));
    }
    // The user's pick of an item, as the list raises it.
    void pick(const char* list, int index)
    {
        find<QComboBox>(list).setCurrentIndex(index);
        emit find<QComboBox>(list).activated(index);
    }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        data.writeFile("imagens/a.jpg", makeJpeg(framedPicture({800, 600}, Qt::darkGreen)));
        data.writeFile("imagens/b.jpg", makeJpeg(framedPicture({600, 800}, Qt::blue)));
        data.writeFile("imagens/c.jpg", makeJpeg(framedPicture({1600, 900}, Qt::red)));
    }
    void pick(int picture) { pick("comboImagem", picture); }
    // The notice is closed and the main window takes input again.
    void expectIdle()
    {
        EXPECT_FALSE(notice().isVisible());
        EXPECT_TRUE(window->isEnabled());
    }

    TformQuintaral* window = nullptr;
};

const char* const pictures = "[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=a\nfigura1=a.jpg\n"
                             "Paisagem2=b\nfigura2=b.jpg\nPaisagem3=c\nfigura3=c.jpg\n"
                             "[mapas]\n1=Brasil\nfigura1=c.jpg\n";

class PrintingThroughTheQueue : public PrintHandlersTest {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(PrintQueue::available(), "print");
        PrintHandlersTest::SetUp();
    }
};

} // namespace

TEST_F(PrintHandlersTest, WithNoPictureDecodedTheButtonsDoNothing)
{
    open("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=a\nfigura1=missing.jpg\n");
    // Nothing decoded: the only picture could not be read.
    ASSERT_FALSE(find<PictureBox>("imageConheca").hasPicture());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    ModalAnswer().run([&] {
        click("buttonImprimir");
        click("buttonCopiar");
        click("buttonWallpaper");
    });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_FALSE(QFile::exists(home.filePath("quintaral/Quintaral.bmp")));
    qunsetenv("XDG_DATA_HOME");
    expectIdle();
}

TEST_F(PrintHandlersTest, CopyPutsTheDecodedPictureAtItsOwnSizeInBothModes)
{
    open(QString::fromLatin1(pictures));
    pick(1);
    click("buttonCopiar");
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(600, 800));

    pick("comboOpcao", 1);
    click("buttonCopiar");
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(1600, 900)) << "the map";
}

TEST_F(PrintingThroughTheQueue, ConfirmedDialogPrintsOnePageThenTellsItIsDone)
{
    open(QString::fromLatin1(pictures));
    const int before = PrintQueue::lastJob();
    ModalAnswer().expect(printDialog, printDialogAnswer(true)).expect(done).run([&] {
        click("buttonImprimir");
    });
    expectIdle();
    const PrintQueue::Job job = PrintQueue::waitForJobAfter(before);
    ASSERT_TRUE(job.completed);
    EXPECT_EQ(job.title, "Imagem de Bitmap");
    EXPECT_EQ(PrintQueue::pageCount(PrintQueue::outputFile()), 1);
    EXPECT_EQ(PrintQueue::pageSize(PrintQueue::outputFile()).toSize(),
              // The dialog confirmed as it came: the default printer's own page.
              QPrinterInfo::defaultPrinter().defaultPageSize().size(QPageSize::Point).toSize());
}

TEST_F(PrintingThroughTheQueue, CancelledDialogPrintsAndShowsNothing)
{
    open(QString::fromLatin1(pictures));
    const int before = PrintQueue::lastJob();
    ModalAnswer().expect(printDialog, printDialogAnswer(false)).run([&] {
        click("buttonImprimir");
    });
    EXPECT_EQ(PrintQueue::waitForJobAfter(before, 1500).id, 0);
    expectIdle();
}

TEST_F(PrintingThroughTheQueue, RefusingSpoolerEndsInTheErrorBoxWithTheWindowBackToInput)
{
    open(QString::fromLatin1(pictures));
    const QString queue = QPrinterInfo::defaultPrinter().printerName();
    ASSERT_EQ(QProcess::execute(QStringLiteral("cupsreject"), {queue}), 0);
    ModalAnswer()
        .expect(printDialog, printDialogAnswer(true))
        .expect(QStringLiteral("Quintaral|*%1*|critical").arg(queue))
        .run([&] {
            click("buttonImprimir");
        });
    QProcess::execute(QStringLiteral("cupsaccept"), {queue});
    expectIdle();
}

namespace {

struct WallpaperCase {
    int picture;
    QSize file;
};

QString gsettingsGet(const QString& key)
{
    QProcess get;
    get.start(QStringLiteral("gsettings"),
              {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.background"), key});
    get.waitForFinished();
    return QString::fromUtf8(get.readAllStandardOutput()).trimmed();
}

// The bits per pixel and size recorded in a bitmap file's headers.
std::pair<int, QSize> bitmapHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(54);
    if (head.size() < 54 || !head.startsWith("BM"))
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    return {qFromLittleEndian<quint16>(bytes + 28),
            QSize(qFromLittleEndian<qint32>(bytes + 18), qFromLittleEndian<qint32>(bytes + 22))};
}

class WallpaperTest : public PrintHandlersTest {
protected:
    void SetUp() override
    {
        PrintHandlersTest::SetUp();
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        open(QString::fromLatin1(pictures));
        // The screen of the examples; the viewer's box stands for it.
        control<PictureBox>(viewer(), QStringLiteral("Fundo")).setGeometry(0, 0, 1024, 768);
    }
    void TearDown() override
    {
        for (const char* name :
             {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "GSETTINGS_BACKEND", "XDG_CURRENT_DESKTOP"})
            qunsetenv(name);
    }
    QString file() const { return dataHome.filePath("quintaral/Quintaral.bmp"); }

    QTemporaryDir dataHome;
    QTemporaryDir configHome;
};

} // namespace

TEST_F(WallpaperTest, FileHasTheScreenFitAndDepthAndTheDesktopShowsItCentred)
{
    const WallpaperCase cases[] = {{0, {1024, 768}}, {1, {576, 768}}, {2, {1024, 576}}};
    const int depth = QGuiApplication::primaryScreen()->depth();
    for (const WallpaperCase& c : cases) {
        pick(c.picture);
        ModalAnswer().run([&] {
            click("buttonWallpaper");
        });
        expectIdle();
        // Each use overwrites the one file.
        const auto [bits, size] = bitmapHeader(file());
        EXPECT_EQ(size, c.file) << c.picture;
        EXPECT_EQ(bits, depth > 24 ? 32 : depth > 16 ? 24 : depth > 8 ? 16 : 8);
        EXPECT_EQ(QImage(file()).size(), c.file);
    }
    const QString uri = QUrl::fromLocalFile(file()).toString(QUrl::FullyEncoded);
    EXPECT_EQ(gsettingsGet("picture-uri"), "'" + uri + "'");
    EXPECT_EQ(gsettingsGet("picture-uri-dark"), "'" + uri + "'");
    // The desktop's own placement, not a tiled one, stays.
    EXPECT_EQ(gsettingsGet("picture-options"), "'zoom'");
}

TEST_F(WallpaperTest, UnknownDesktopKeepsTheFileAndSaysSoInPortuguese)
{
    qputenv("XDG_CURRENT_DESKTOP", "Enlightenment");
    const QStringList seen =
        ModalAnswer()
            .expect(QStringLiteral("Quintaral|*Não é possível alterar o papel de parede*"))
            .run([&] {
                click("buttonWallpaper");
            });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].contains(QStringLiteral("Enlightenment"))) << seen[0].toStdString();
    EXPECT_TRUE(QFile::exists(file()));
    expectIdle();
    EXPECT_FALSE(gsettingsGet("picture-uri").contains(QStringLiteral("Quintaral")))
        << "the desktop settings untouched";

    // A desktop whose settings are not installed: its tool's own words reach the box.
    qputenv("XDG_CURRENT_DESKTOP", "MATE");
    ModalAnswer().expect(QStringLiteral("Quintaral|*org.mate.background*")).run([&] {
        click("buttonWallpaper");
    });
    expectIdle();
}

namespace {

// The reference view on a reference text long enough for several pages.
class ReferenceTest : public PrintHandlersTest {
protected:
    void SetUp() override
    {
        PrintHandlersTest::SetUp();
        QString collection =
            QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                           "\\pard\\f0\\fs28 [referencia]\\par\r\n\\par\r\n");
        for (int i = 1; i <= lines; ++i)
            collection += QStringLiteral("Linha %1 da refer\\'eancia\\par\r\n").arg(i);
        collection += QStringLiteral("}\r\n");
        data.writeCollection(collection);
        open(QString::fromLatin1(pictures));
        click("buttonReferencia");
        ASSERT_TRUE(find<RichText>("editRef").toPlainText().startsWith("Linha 1 da referência"));
    }
    static constexpr int lines = 120;
};

class ReferencePrintTest : public ReferenceTest {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(PrintQueue::available(), "print");
        ReferenceTest::SetUp();
    }
};

} // namespace

TEST_F(ReferenceTest, CopyTakesTheWholeTextWhateverIsSelected)
{
    QTextCursor part = find<RichText>("editRef").textCursor();
    part.setPosition(10);
    part.setPosition(30, QTextCursor::KeepAnchor);
    find<RichText>("editRef").setTextCursor(part);

    click("buttonCopiarRef");
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QStringList text = copied->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(text.size(), lines);
    EXPECT_EQ(text.front(), "Linha 1 da referência");
    EXPECT_EQ(text.back(), QStringLiteral("Linha %1 da referência").arg(lines));
    EXPECT_TRUE(copied->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
    EXPECT_TRUE(copied->data(QStringLiteral("text/rtf")).contains("Linha 120"));

    const QTextCursor after = find<RichText>("LoadTexto").textCursor();
    EXPECT_FALSE(after.hasSelection());
    EXPECT_EQ(after.position(), 0);
}

TEST_F(ReferencePrintTest, APrinterPickedInTheDialogServesEveryLaterPrintTheReferenceToo)
{
    int before = PrintQueue::lastJob();
    ModalAnswer()
        .expect(printDialog, printDialogAnswer(true, QStringLiteral("quintaral-second")))
        .expect(done)
        .run([&] {
            click("buttonImprimir");
        });
    PrintQueue::Job job = PrintQueue::waitForJobAfter(before);
    EXPECT_EQ(job.queue, "quintaral-second") << "the picture goes where the user said";

    before = job.id;
    ModalAnswer().expect(done).run([&] {
        click("buttonImprimirRef");
    });
    job = PrintQueue::waitForJobAfter(before);
    ASSERT_TRUE(job.completed);
    EXPECT_EQ(job.title, "Quintaral");
    EXPECT_EQ(job.queue, "quintaral-second") << "the reference has no dialog of its own";
}

TEST_F(ReferencePrintTest, PrintAsksNothingAndPrintsEveryPage)
{
    const int before = PrintQueue::lastJob();
    ModalAnswer().expect(done).run([&] {
        click("buttonImprimirRef");
    });
    expectIdle();
    const PrintQueue::Job job = PrintQueue::waitForJobAfter(before);
    ASSERT_TRUE(job.completed);
    EXPECT_EQ(job.title, "Quintaral");
    const QString pdf = PrintQueue::outputFile();
    EXPECT_GT(PrintQueue::pageCount(pdf), 1);
    const QString printed = PrintQueue::text(pdf);
    for (int i = 1; i <= lines; ++i)
        EXPECT_TRUE(printed.contains(QStringLiteral("Linha %1 da referência").arg(i))) << i;
}

namespace {

// The documents view, on a flag with its picture and a hymn with its text.
class DocumentsTest : public PrintHandlersTest {
protected:
    void SetUp() override
    {
        PrintHandlersTest::SetUp();
        data.writeCollection(
            QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
                           "[Hino da Independ\\'eancia]\\par\r\n"
                           "Escrito em 1822.\\par\r\nCantado em setembro.\\par\r\n}\r\n"));
        open(QString::fromLatin1(pictures)
             + QString::fromUtf8("[Bandeiras]\n1=Bandeira do Império\ntexto1=Verde e amarela.\n"
                                 "figura1=b.jpg\n[Hinos]\n1=Hino da Independência\n"));
        click("buttonDocumentos");
        ASSERT_TRUE(find<PictureBox>("imageBandeira").hasPicture()) << "the flag";
    }
    void showHymns()
    {
        pick("comboDocumentos", DocumentsView::Hymns);
    }
};

class DocumentsPrintTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(PrintQueue::available(), "print");
        DocumentsTest::SetUp();
    }
};

} // namespace

TEST_F(DocumentsTest, CopyTakesThePictureOfAFlagAndTheWholeTextOfAHymn)
{
    click("buttonCopiarDoc");
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(600, 800));

    showHymns();
    click("buttonCopiarDoc");
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text().split('\n', Qt::SkipEmptyParts),
              (QStringList{"Escrito em 1822.", "Cantado em setembro."}));
    EXPECT_TRUE(copied->data(QStringLiteral("text/rtf")).contains("Cantado em setembro."));
    EXPECT_FALSE(find<RichText>("LoadTexto").textCursor().hasSelection());
}

TEST_F(DocumentsPrintTest, PrintAsksForThePrinterThenPrintsThePictureOrTheHymnText)
{
    int before = PrintQueue::lastJob();
    ModalAnswer().expect(printDialog, printDialogAnswer(true)).expect(done).run([&] {
        click("buttonImprimirDoc");
    });
    PrintQueue::Job job = PrintQueue::waitForJobAfter(before);
    ASSERT_TRUE(job.completed);
    EXPECT_EQ(job.title, "Imagem de Bitmap");

    showHymns();
    before = PrintQueue::lastJob();
    // A cancelled dialog prints nothing.
    ModalAnswer().expect(printDialog, printDialogAnswer(false)).run([&] {
        click("buttonImprimirDoc");
    });
    EXPECT_EQ(PrintQueue::waitForJobAfter(before, 1500).id, 0);

    ModalAnswer().expect(printDialog, printDialogAnswer(true)).expect(done).run([&] {
        click("buttonImprimirDoc");
    });
    expectIdle();
    job = PrintQueue::waitForJobAfter(before);
    ASSERT_TRUE(job.completed);
    EXPECT_EQ(job.title, "Quintaral");
    const QString printed = PrintQueue::text(PrintQueue::outputFile());
    EXPECT_TRUE(printed.contains("Escrito em 1822.")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Cantado em setembro."));
}
