#include "ui/controls.h"
#include "ui/forms.h"
#include "tests/support/modal_answer.h"
#include "tests/support/mouse_clicks.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "ui/quintaral_main.h"
#include "controls/rich_text.h"
#include "tests/support/rich_text_lines.h"
#include "tests/support/temp_data_folder.h"
#include "ui/title_settings.h"
#include "tests/ui/main_window_fixture.h"

#include "tests/support/qt_printers.h"
#include <QDesktopServices>
#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

class TextViewsTest : public MainWindowFixture<> {
protected:
    TformQuintaral* start(const QString& collection)
    {
        data.writeCollection(collection);
        TformQuintaral* window = open();
        window->buildViews();
        return window;
    }
};

const QString workedExample =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                   "\\pard\\f0\\fs20 [referencia]\\par\r\n"
                   "\\par\r\n"
                   "O rio corre para o mar.\\par\r\n"
                   "[Can\\'e7\\'e3o do Mar]\\par\r\n"
                   "  \\par\r\n"
                   "Ondas, ondas, \\'f3 ondas.\\par\r\n"
                   "}\r\n");

} // namespace

TEST_F(TextViewsTest, ExtractionCutsTheSectionOfItsKeyWithoutLeadingBlankLines)
{
    const QString header =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}");
    const struct {
        const char* name;
        QString collection;
        QString key;
        QStringList lines;
    } cases[] = {
        {"worked example, plain key", workedExample, "referencia", {"O rio corre para o mar."}},
        {"worked example, escaped key", workedExample, "Canção do Mar", {"Ondas, ondas, ó ondas."}},
        {"another letter case", workedExample, "canção DO mar", {"Ondas, ondas, ó ondas."}},
        // The search compares the escapes, and a capital Ç is another escape than ç.
        {"an accented capital", workedExample, "CANÇÃO DO MAR", {}},
        {"the marker's ] is searched too", workedExample, "Canção", {}},
        {"a key without a section", workedExample, "hinos", {}},
        {"the empty key", workedExample, "", {}},
        {"the first of two markers", header + "[a]\\par um\\par [A]\\par dois\\par}", "a", {"um"}},
        {"a key that begins another",
         header + "[Hino Nacional]\\par nacional\\par [Hino]\\par hino\\par}",
         "Hino",
         {"hino"}},
        {"next marker at once", header + "[a][b]\\par b\\par}", "a", {}},
        {"blank lines before, inside and after",
         header + "[s]\\par \\tab \\par   \\par um\\par \\par dois\\par \\par}",
         "s",
         {"um", "", "dois", ""}},
        {"a non-breaking space is not blank",
         header + "[s]\\par \\'a0\\par um\\par}",
         "s",
         {QString(QChar(0xa0)), "um"}},
        {"only blank lines", header + "[s]\\par  \\par \\par}", "s", {}},
        {"a line break alone is blank",
         header + "[s]\\par \\line\\par \\line \\line\\par um\\line dois\\par}",
         "s",
         {"um\vdois"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = start(c.collection);
        window->ExtractSection(c.key);
        EXPECT_EQ(linesOf(*window->LoadTexto), c.lines);
        // The temporary file holds the same section as a document of its own.
        RichText reread;
        reread.loadRtfFile(temporary());
        EXPECT_EQ(linesOf(reread), c.lines);
        // The same key twice gives the same text.
        window->ExtractSection(c.key);
        EXPECT_EQ(linesOf(*window->LoadTexto), c.lines);
    }
}

TEST_F(TextViewsTest, FormattingBeforeTheMarkerStaysBehindAndTheSectionsOwnTravels)
{
    auto window = start(
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b\\fs40 [s]\\par x {\\i y}\\par}"));
    window->ExtractSection("s");
    ASSERT_EQ(linesOf(*window->LoadTexto), QStringList{"x y"});
    QTextCursor cursor(window->LoadTexto->document());
    cursor.setPosition(1);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(cursor.charFormat().fontPointSize(), 20.0);
    cursor.setPosition(3);
    EXPECT_TRUE(cursor.charFormat().fontItalic());
}

TEST_F(TextViewsTest, CollectionIsTakenUpToItsFirstNul)
{
    const QString header = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}");
    auto window = start(header + "[a]\\par um\\par " + QChar(0) + "[b]\\par dois\\par}");
    EXPECT_EQ(window->textCollection.size(), size_t(header.size() + 15));
    window->ExtractSection("a");
    EXPECT_EQ(linesOf(*window->LoadTexto), QStringList{"um"});
    window->ExtractSection("b");
    EXPECT_EQ(linesOf(*window->LoadTexto), QStringList{});
}

TEST_F(TextViewsTest, MissingCollectionIsReportedAndStartUpGoesOn)
{
    QFile::remove(data.filePath(QStringLiteral("quintaral.rtf")));
    TformQuintaral* window = nullptr;
    ModalAnswer().expect(QStringLiteral("Quintaral|File not found.|critical")).run([&] {
        window = open();
    });
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->textCollection.empty());
    EXPECT_TRUE(window->iniCatalog.path().empty()) << "creation stops before the catalogue";
}

TEST_F(TextViewsTest, ReferenceViewShowsItsSectionAfreshOnEveryEntry)
{
    auto window = start(workedExample);
    QTest::mouseClick(window->buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(linesOf(*window->editRef), QStringList{"O rio corre para o mar."});
    EXPECT_EQ(linesOf(*window->LoadTexto), QStringList{"O rio corre para o mar."});
    EXPECT_FALSE(QFile::exists(temporary())) << "the view deletes the temporary file";
    EXPECT_EQ(window->editRef->textCursor().position(), 0) << "the text shows from its start";
    EXPECT_FALSE(window->panelRef->isHidden());

    window->editRef->setPlainText(QStringLiteral("changed"));
    QTest::mouseClick(window->buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(linesOf(*window->editRef), QStringList{"O rio corre para o mar."});
}

TEST_F(TextViewsTest, FailingExtractionEndsTheSwitchInTheErrorBox)
{
    auto window = start(workedExample);
    QTest::mouseClick(window->buttonCreditos, Qt::LeftButton, {}, QPoint(3, 3));
    // A folder where the temporary file should be: it cannot be created.
    ASSERT_TRUE(QDir(runtime.path()).mkdir(QStringLiteral("~temp.rtf")));
    ModalAnswer()
        .expect(QStringLiteral("Quintaral|Cannot create file %1.|critical").arg(temporary()))
        .run(
            [&] { QTest::mouseClick(window->buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3)); });
    EXPECT_TRUE(window->panelRef->isHidden());
    EXPECT_EQ(window->editRef->toPlainText(), "editRef");
}

// Writes past a size fail as on a full disk, for as long as it lives (the kernel's own limit on
// the size of a file this process writes).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(TextViewsTest, AFullPrivateFolderLeavesNoPartOfTheSectionBehind)
{
    const QString text(4000, u'a');
    auto window = start("{\\rtf1\\ansi [referencia]\\par\r\n" + text + "\\par\r\n}");
    {
        // Room for the marker's document, not for the section's.
        const FileSizeLimit limit(1000);
        ModalAnswer()
            .expect(QStringLiteral("Quintaral|Cannot create file %1.|critical").arg(temporary()))
            .run([&] {
                QTest::mouseClick(window->buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3));
            });
    }
    EXPECT_FALSE(QFile::exists(temporary()));

    // With room again, the same switch shows the section.
    QTest::mouseClick(window->buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(linesOf(*window->editRef), QStringList{text});
    EXPECT_FALSE(QFile::exists(temporary()));
}

TEST_F(TextViewsTest, ReferenceViewHasItsControlsInPlace)
{
    auto window = start(workedExample);
    EXPECT_EQ(window->editRef->geometry(), QRect(4, 32, 390, 398));
    EXPECT_TRUE(window->editRef->isReadOnly());
    EXPECT_EQ(window->editRef->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window->buttonImprimirRef->geometry(), QRect(274, 440, 115, 24));
    EXPECT_EQ(window->buttonCopiarRef->geometry(), QRect(140, 440, 115, 24));
    EXPECT_EQ(window->Label18->text(), "Referência Histórica");

    window->show();
    QTest::mouseClick(window->buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(window->focusWidget(), window->editRef);
}

namespace {

// Takes the addresses the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

TEST_F(TextViewsTest, OnlyTheBlueAddressOfTheCreditsOpensIt)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    auto window = start(workedExample);
    window->show();
    QTest::mouseClick(window->buttonCreditos, Qt::LeftButton, {}, QPoint(3, 3));

    for (QLabel* label : {window->Label1, window->Label3, window->Label9})
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(160, 5));
    EXPECT_TRUE(catcher.opened.isEmpty());
    QTest::mouseClick(window->Label10, Qt::LeftButton, {}, QPoint(160, 5));
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl(TitleSettings::pictureProviderAddress)});
    EXPECT_EQ(window->Label10->text(), TitleSettings::pictureProviderAddress);
    // A double click opens it once.
    catcher.opened.clear();
    doubleClick(window->Label10, QPoint(160, 5));
    EXPECT_EQ(catcher.opened.size(), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    for (QLabel* label : {window->Label1, window->Label2, window->Label3, window->Label4,
                          window->Label8, window->Label9, window->Label10}) {
        EXPECT_EQ(label->x(), 56);
        EXPECT_EQ(label->width(), 320);
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    }
    EXPECT_TRUE(window->Label10->font().underline());
    EXPECT_EQ(window->Label10->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

// The two programmers the settings name stand under "Programação:", one beneath the other, and
// the page shows them.
TEST_F(TextViewsTest, CreditsShowBothProgrammersOfTheSettings)
{
    auto window = start(workedExample);
    window->show();
    QTest::mouseClick(window->buttonCreditos, Qt::LeftButton, {}, QPoint(3, 3));
    const struct {
        QLabel* label;
        const QString& name;
        QRect place;
    } rows[] = {
        {window->Label3, TitleSettings::programmingCredits[0], {56, 243, 320, 16}},
        {window->Label4, TitleSettings::programmingCredits[1], {56, 262, 320, 16}},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(row.name.isEmpty());
        EXPECT_EQ(row.label->text(), row.name);
        EXPECT_EQ(row.label->geometry(), row.place);
        EXPECT_TRUE(row.label->isVisible());
        EXPECT_EQ(row.label->font().pixelSize(), 16);
        EXPECT_FALSE(row.label->font().bold());
    }
}

#include "text_views_test.moc"
