/*
 * Tests how sections are cut from a rich text collection and what the windows make of them: the
 * reference view, the credits, the error boxes and the clipboard. A test takes one of two routes,
 * and each writes the collection to disk before anything reads it. start() opens the main window
 * on it and looks up the controls, which the test then drives with real mouse clicks; read() loads
 * it into a TextSections of the test's own, which cuts into the fixture's LoadTexto. Both routes
 * leave traces in the temporary file and on the clipboard, so tests check those as well as the
 * controls.
 */
#include "ui/controls.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/modal_answer.h"
#include "tests/support/mouse_clicks.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "content/path_qt.h"
#include "ui/text_sections.h"
#include "controls/busy_work.h"
#include "controls/rich_text.h"
#include "tests/support/rich_text_lines.h"
#include "tests/support/temp_data_folder.h"
#include "ui/title_settings.h"
#include "tests/ui/main_window_fixture.h"

#include "tests/support/qt_printers.h"
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>


namespace {

// The control pointers are null until start() and sections is null until read(), so a test may use
// only what its route has set. Both may be called repeatedly: each call replaces what the one
// before it set.
class TextViewsTest : public MainWindowFixture {
protected:
    // The windows on the given text collection, shown with their views built.
    TformQuintaral* start(const QString& collection)
    {
        // Written before the window opens, because opening is when the collection is read: a
        // missing one is reported there.
        data.writeCollection(collection);
        TformQuintaral* window = openShown();
        // Found by object name in the window just opened. They belong to that window, so a test
        // that calls start() again must use the new pointers, not copies of the old ones.
        Label1 = &find<QLabel>("Label1");
        Label10 = &find<QLabel>("Label10");
        Label18 = &find<QLabel>("Label18");
        Label2 = &find<QLabel>("Label2");
        Label3 = &find<QLabel>("Label3");
        Label4 = &find<QLabel>("Label4");
        Label8 = &find<QLabel>("Label8");
        Label9 = &find<QLabel>("Label9");
        buttonCopiarRef = &find<PictureBox>("buttonCopiarRef");
        buttonCreditos = &find<PictureBox>("buttonCreditos");
        buttonImprimirRef = &find<PictureBox>("buttonImprimirRef");
        buttonReferencia = &find<PictureBox>("buttonReferencia");
        editRef = &find<RichText>("editRef");
        panelRef = &find<QWidget>("panelRef");
        return window;
    }
    // The given text collection read on its own, its sections cut into LoadTexto.
    void read(const QString& collection)
    {
        data.writeCollection(collection);
        // A new object for each collection, so no section of the previous one can be found.
        // LoadTexto, however, is kept between calls: text left in it by an earlier extraction
        // would show in the next check.
        sections = std::make_unique<TextSections>();
        sections->LoadTextCollection(filesystemPath(data.filePath(QStringLiteral("quintaral.rtf"))));
        sections->setLoadTexto(LoadTexto);
    }

    std::unique_ptr<TextSections> sections;
    // The target of the read() route only. The window has a control of the same name, which tests
    // reach with find<RichText>("LoadTexto").
    RichText LoadTexto;
    QLabel* Label1 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    PictureBox* buttonCopiarRef = nullptr;
    PictureBox* buttonCreditos = nullptr;
    PictureBox* buttonImprimirRef = nullptr;
    PictureBox* buttonReferencia = nullptr;
    RichText* editRef = nullptr;
    QWidget* panelRef = nullptr;
};

// Paragraphs end at \par; the \r\n are only line ends of the source. In code page 1252 \'e7 is ç,
// \'e3 is ã and \'f3 is ó, so the second marker reads "Canção do Mar". An empty line follows the
// first marker and one of spaces the second, so both sections start with a blank line to drop.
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
    // Left open on purpose: each case adds its own text and the closing brace.
    const QString header =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}");
    // Only leading blank lines go. For the case with blank lines in all places, the tab line and
    // the line of spaces before "um" are dropped, while the empty line before "dois" and the one
    // after it stay: "um", "", "dois", "". An empty list means that the key finds nothing or that
    // its section has no text.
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
        {"thousands of blank lines before, the first kept one centred",
         header + "[s]" + QStringLiteral("\\par ").repeated(5000) + "\\pard\\qc um\\par dois\\par}",
         "s",
         {"um", "dois"}},
        {"a line break alone is blank",
         header + "[s]\\par \\line\\par \\line \\line\\par um\\line dois\\par}",
         "s",
         {"um\vdois"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases without a result come after cases with one, so an extraction that left the old
        // text in LoadTexto would fail here.
        read(c.collection);
        sections->ExtractSection(c.key);
        EXPECT_EQ(linesOf(LoadTexto), c.lines);
        // The temporary file holds the same section as a document of its own.
        RichText reread;
        // Read into a fresh control, so the lines can come only from the file and not from what
        // LoadTexto already holds.
        reread.loadRtfFile(temporary());
        EXPECT_EQ(linesOf(reread), c.lines);
        // The same key twice gives the same text.
        sections->ExtractSection(c.key);
        // No read() in between: cutting a section must leave the loaded collection whole for the
        // next cut.
        EXPECT_EQ(linesOf(LoadTexto), c.lines);
    }
}

TEST_F(TextViewsTest, FormattingBeforeTheMarkerStaysBehindAndTheSectionsOwnTravels)
{
    // \fs counts half points, so \fs40 is 20 points. Bold and that size are set before the marker,
    // the italic inside the section, on the y alone.
    read(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b\\fs40 [s]\\par x {\\i y}\\par}"));
    sections->ExtractSection("s");
    ASSERT_EQ(linesOf(LoadTexto), QStringList{"x y"});
    QTextCursor cursor(LoadTexto.document());
    // A cursor's charFormat() is that of the character before it: position 1 gives the x, and
    // position 3 the y of "x y".
    cursor.setPosition(1);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(cursor.charFormat().fontPointSize(), 20.0);
    cursor.setPosition(3);
    EXPECT_TRUE(cursor.charFormat().fontItalic());
}

TEST_F(TextViewsTest, CollectionIsTakenUpToItsFirstNul)
{
    // The NUL falls before the closing brace, so the part that counts is a document left open;
    // section a must still be read from it.
    const QString header = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}");
    read(header + "[a]\\par um\\par " + QChar(0) + "[b]\\par dois\\par}");
    sections->ExtractSection("a");
    EXPECT_EQ(linesOf(LoadTexto), QStringList{"um"});
    // What follows the NUL is not part of the collection: its section is not found.
    sections->ExtractSection("b");
    EXPECT_EQ(linesOf(LoadTexto), QStringList{});
}

TEST_F(TextViewsTest, MissingCollectionIsReportedAndStartUpGoesOn)
{
    QFile::remove(data.filePath(QStringLiteral("quintaral.rtf")));
    // The catalogue has an entry, so an empty list of places below means that it was not read, not
    // that it had nothing to show.
    data.writeCatalog(QStringLiteral("[estados]\nAM=Amazonas\n"));
    TformQuintaral* window = nullptr;
    // The message box holds up open() until it is answered, so the call has to run inside
    // ModalAnswer; the window is handed out through the captured variable.
    ModalAnswer().expect(QStringLiteral("Quintaral|File not found.|critical")).run([&] {
        window = open();
    });
    ASSERT_TRUE(window);
    // The collection stays empty, and creation stops before the catalogue is opened.
    QTest::mouseClick(&find<PictureBox>("buttonReferencia"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(linesOf(find<RichText>("editRef")), QStringList{});
    QTest::mouseClick(&find<PictureBox>("buttonConheca"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(find<QComboBox>("comboLocal").count(), 0);
}

TEST_F(TextViewsTest, ReferenceViewShowsItsSectionAfreshOnEveryEntry)
{
    start(workedExample);
    QTest::mouseClick(buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(linesOf(*editRef), QStringList{"O rio corre para o mar."});
    // The section passes through the window's LoadTexto too, which Copiar later copies from.
    EXPECT_EQ(linesOf(find<RichText>("LoadTexto")), QStringList{"O rio corre para o mar."});
    EXPECT_FALSE(QFile::exists(temporary())) << "the view deletes the temporary file";
    EXPECT_EQ(editRef->textCursor().position(), 0) << "the text shows from its start";
    EXPECT_FALSE(panelRef->isHidden());

    // The view is already the current one, so this shows that a click on its own button also loads
    // the section again instead of keeping what is there.
    editRef->setPlainText(QStringLiteral("changed"));
    QTest::mouseClick(buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(linesOf(*editRef), QStringList{"O rio corre para o mar."});
}

// A section is cut and read on a worker: meanwhile the windows drop every click and key, so no
// other section, copy or print begins, and the view keeps the text before; then the new one
// shows from its start, in LoadTexto as in the view.
TEST_F(TextViewsTest, WhileASectionIsPreparedTheWindowsTakeNoInput)
{
    // Enough paragraphs to keep the worker busy while the timer below fires and tries the
    // controls.
    QString collection = QStringLiteral("{\\rtf1\\ansi [referencia]\\par\r\n");
    for (int i = 0; i < 20000; ++i)
        collection += QStringLiteral("O rio corre para o mar.\\par\r\n");
    start(collection + "}");
    // Leaves the reference view hidden, so that the click under test is a real switch.
    QTest::mouseClick(buttonCreditos, Qt::LeftButton, {}, QPoint(3, 3));
    // A known text, which a copy made in the meantime would replace.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    bool runningMeanwhile = false;
    QString shownMeanwhile;
    // The click below returns only when the switch is over, so this can run during it only if the
    // window handles events while it waits. Were it to run later, BusyWork::running() would be
    // false and the test would fail.
    QTimer::singleShot(0, editRef->window(), [&] {
        runningMeanwhile = BusyWork::running();
        shownMeanwhile = editRef->toPlainText();
        for (PictureBox* control : {buttonCreditos, buttonCopiarRef, buttonImprimirRef})
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(3, 3));
        // Ctrl+End would take the cursor to the end of the text; the cursor's position is checked
        // at the end.
        QTest::keyClick(editRef, Qt::Key_End, Qt::ControlModifier);
    });
    // Collects the modal windows that appear during the switch; there must be none, from the
    // dropped clicks or from the switch itself.
    const QStringList seen = ModalAnswer().run(
        [&] { QTest::mouseClick(buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3)); });
    EXPECT_TRUE(runningMeanwhile);
    EXPECT_EQ(shownMeanwhile, "editRef") << "the text before stays until the new one is read";
    EXPECT_TRUE(seen.isEmpty()) << seen.join(' ').toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    // Had the click on the credits counted, their page would have taken the place of this one.
    EXPECT_FALSE(panelRef->isHidden());
    // Each of the 20,000 lines ends in \par, and the last \par opens one more, empty paragraph:
    // 20,001.
    EXPECT_EQ(editRef->document()->blockCount(), 20001);
    EXPECT_EQ(find<RichText>("LoadTexto").document()->blockCount(), 20001);
    EXPECT_EQ(editRef->textCursor().position(), 0) << "the text shows from its start";
}

TEST_F(TextViewsTest, FailingExtractionEndsTheSwitchInTheErrorBox)
{
    start(workedExample);
    // From the credits, the reference panel starts out hidden; the checks below expect the failed
    // switch to leave it so.
    QTest::mouseClick(buttonCreditos, Qt::LeftButton, {}, QPoint(3, 3));
    // A folder where the temporary file should be: it cannot be created.
    ASSERT_TRUE(QDir(runtime.path()).mkdir(QStringLiteral("~temp.rtf")));
    ModalAnswer()
        .expect(QStringLiteral("Quintaral|Cannot create file %1.|critical").arg(temporary()))
        .run(
            [&] { QTest::mouseClick(buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3)); });
    EXPECT_TRUE(panelRef->isHidden());
    // The control's text before its first section is its own name, so finding it here shows that
    // nothing was loaded.
    EXPECT_EQ(editRef->toPlainText(), "editRef");
}

TEST_F(TextViewsTest, AFullPrivateFolderLeavesNoPartOfTheSectionBehind)
{
    // 500 times 8 characters, less the trimmed last space, is 3,999: far over the limit of 1,000
    // set below. Trimming also makes the line expected at the end equal to this string.
    const QString text = QStringLiteral("aaaaaaa ").repeated(500).trimmed();
    start("{\\rtf1\\ansi [referencia]\\par\r\n" + text + "\\par\r\n}");
    {
        // Room for the marker's document, not for the section's.
        const FileSizeLimit limit(1000);
        // A write that runs out of room ends in the same box as a file that cannot be created at
        // all.
        ModalAnswer()
            .expect(QStringLiteral("Quintaral|Cannot create file %1.|critical").arg(temporary()))
            .run([&] {
                QTest::mouseClick(buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3));
            });
    }
    // Checked after the limit's block has ended: the part already written must have been deleted.
    EXPECT_FALSE(QFile::exists(temporary()));

    // With room again, the same switch shows the section.
    QTest::mouseClick(buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(linesOf(*editRef), QStringList{text});
    EXPECT_FALSE(QFile::exists(temporary()));
}

TEST_F(TextViewsTest, ReferenceViewHasItsControlsInPlace)
{
    TformQuintaral* window = start(workedExample);
    EXPECT_EQ(editRef->geometry(), QRect(4, 32, 390, 398));
    EXPECT_TRUE(editRef->isReadOnly());
    EXPECT_EQ(editRef->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(buttonImprimirRef->geometry(), QRect(274, 440, 115, 24));
    EXPECT_EQ(buttonCopiarRef->geometry(), QRect(140, 440, 115, 24));
    EXPECT_EQ(Label18->text(), "Referência Histórica");

    window->show();
    QTest::mouseClick(buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3));
    // focusWidget() gives the child that last took the focus within the window, so the check holds
    // even when the desktop has not made the window active.
    EXPECT_EQ(window->focusWidget(), editRef);
}

namespace {

// Takes the addresses the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // In the order of the calls. The test clears it between steps, so each check sees only the
    // clicks since then.
    QList<QUrl> opened;

public slots:
    // Called through its name, given as the string "open" to setUrlHandler(), so it must stay a
    // slot taking one QUrl; a new name has to be changed in both places.
    void open(const QUrl& url) { opened << url; }
};

} // namespace

// The title's page lies beside the data folder, here through a link as in the installed
// package: the maker's logo opens it, the credits' blue address its section on the pictures,
// both at the page's own file.
TEST_F(TextViewsTest, OnlyTheBlueAddressOfTheCreditsOpensIt)
{
    const QString page = data.parent() + QStringLiteral("/doc/sobre.html");
    ASSERT_TRUE(QDir().mkpath(data.parent() + QStringLiteral("/doc")));
    QFile pageFile(page);
    ASSERT_TRUE(pageFile.open(QIODevice::WriteOnly));
    pageFile.write("<!DOCTYPE html><title>Quintaral</title><h2 id=\"imagens\">As imagens</h2>");
    pageFile.close();
    // The target is relative, so it is resolved from the folder of the link, beside the data
    // folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("doc/sobre.html"),
                            data.parent() + QStringLiteral("/sobre.html")));
    // Resolves every link on the way, as the expected address is that of the page's own file. The
    // page must exist by now: for a missing file canonicalFilePath() is empty.
    QUrl pictures = QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath());
    // Copied before the fragment is set: the logo opens the page at its top, the credits at its
    // section.
    const QUrl maker = pictures;
    pictures.setFragment(QStringLiteral("imagens"));

    UrlCatcher catcher;
    // From here on file: addresses go to the catcher instead of the desktop's browser, until the
    // handler is unset below, while the catcher still exists.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    TformQuintaral* window = start(workedExample);
    window->show();
    QTest::mouseClick(&find<PictureBox>("buttonOrvani"), Qt::LeftButton, {}, QPoint(80, 20));
    EXPECT_EQ(catcher.opened, QList<QUrl>{maker});
    catcher.opened.clear();
    QTest::mouseClick(buttonCreditos, Qt::LeftButton, {}, QPoint(3, 3));

    // The other lines of the credits are plain text. Each click falls in the middle of a label 320
    // wide, where its centred text is.
    for (QLabel* label : {Label1, Label3, Label9})
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(160, 5));
    EXPECT_TRUE(catcher.opened.isEmpty());
    QTest::mouseClick(Label10, Qt::LeftButton, {}, QPoint(160, 5));
    EXPECT_EQ(catcher.opened, QList<QUrl>{pictures});
    // A file: address would not fit the label: it shows the page's name and section.
    EXPECT_EQ(Label10->text(), QStringLiteral("sobre.html#imagens"));
    // A double click opens it once.
    catcher.opened.clear();
    // A double click brings a second press with it, which must not open the page again.
    doubleClick(Label10, QPoint(160, 5));
    EXPECT_EQ(catcher.opened.size(), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    for (QLabel* label : {Label1, Label2, Label3, Label4,
                          Label8, Label9, Label10}) {
        EXPECT_EQ(label->x(), 56);
        EXPECT_EQ(label->width(), 320);
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    }
    EXPECT_TRUE(Label10->font().underline());
    EXPECT_EQ(Label10->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

// The two programmers the settings name stand under "Programação:", one beneath the other, and
// the page shows them.
TEST_F(TextViewsTest, CreditsShowBothProgrammersOfTheSettings)
{
    TformQuintaral* window = start(workedExample);
    window->show();
    QTest::mouseClick(buttonCreditos, Qt::LeftButton, {}, QPoint(3, 3));
    // The labels have the same left edge and width; the second starts at 262, 3 below the end of
    // the first at 243 + 16 = 259.
    const struct {
        QLabel* label;
        const QString& name;
        QRect place;
    } rows[] = {
        {Label3, TitleSettings::programmingCredits[0], {56, 243, 320, 16}},
        {Label4, TitleSettings::programmingCredits[1], {56, 262, 320, 16}},
    };
    for (const auto& row : rows) {
        // Without this an empty name would match an empty label and the row would pass with
        // nothing shown.
        EXPECT_FALSE(row.name.isEmpty());
        EXPECT_EQ(row.label->text(), row.name);
        // Where the table puts it, as high as its text needs.
        EXPECT_EQ(row.label->pos(), row.place.topLeft());
        EXPECT_EQ(row.label->width(), row.place.width());
        EXPECT_GE(row.label->height(), row.place.height());
        EXPECT_TRUE(row.label->isVisible());
        EXPECT_EQ(row.label->font().pixelSize(), 16);
        EXPECT_FALSE(row.label->font().bold());
    }
}

#include "text_views_test.moc"

namespace {

// Every format the clipboard holds, in its order; an OpenDocument zip's entry times, to two
// seconds, blanked.
QList<std::pair<QString, QByteArray>> clipboardFormats()
{
    QList<std::pair<QString, QByteArray>> held;
    // May be null when the clipboard holds nothing; the result is then an empty list.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    for (const QString& format : data ? data->formats() : QStringList()) {
        QByteArray bytes = data->data(format);
        // An entry's time and date take four bytes, at offset 10 of its local header and at offset
        // 12 of its record in the central directory. Two copies of the same text made a few
        // seconds apart would otherwise differ there.
        for (const auto& [signature, time] : {std::pair{QByteArray("PK\x03\x04", 4), 10},
                                              std::pair{QByteArray("PK\x01\x02", 4), 12}})
            for (qsizetype at = bytes.indexOf(signature); at >= 0;
                 at = bytes.indexOf(signature, at + 4))
                if (at + time + 4 <= bytes.size())
                    bytes.replace(at + time, 4, QByteArray(4, '\0'));
        held.append({format, bytes});
    }
    return held;
}

} // namespace

// Copiar copies the section as LoadTexto's own copy of its whole text did, every format byte for
// byte, for an ordinary section and a long one: the window's LoadTexto, given a size while
// hidden, and one never given one; hidden, neither lays its text out.
TEST_F(TextViewsTest, CopiarCopiesTheSectionAsLoadTextosOwnCopy)
{
    QString longSection = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}"
                                         "[referencia]\\par\r\n");
    for (int i = 0; i < 20000; ++i)
        longSection += QStringLiteral("O rio {\\b corre} para o mar.\\par\r\n");
    // Each case runs twice, first through the window and its buttons, then through TextSections
    // alone.
    const struct {
        const char* name;
        QString collection;
    } cases[] = {{"worked example", workedExample},
                 {"formatted", QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}"
                                              "{\\f1 Courier New;}}{\\colortbl;\\red200\\green0"
                                              "\\blue0;}[referencia]\\par\r\n{\\b\\fs36 Hist"
                                              "\\'f3ria}\\par\r\n{\\f1\\cf1 um} {\\i dois}\\par\r\n}")},
                 {"20,000 paragraphs", longSection + "}"}};
    for (const auto& c : cases)
        for (const bool inWindow : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inWindow ? ", the window's" : ", never laid out"));
            RichText view;
            RichText* loadTexto = &LoadTexto;
            if (inWindow) {
                start(c.collection);
                QTest::mouseClick(buttonReferencia, Qt::LeftButton, {}, QPoint(3, 3));
                loadTexto = &find<RichText>("LoadTexto");
                // The hidden control has given its document no page size, even though the section
                // is already in it.
                ASSERT_TRUE(loadTexto->document()->pageSize().isNull());
            } else {
                read(c.collection);
                sections->loadSection(QStringLiteral("referencia"), view);
            }
            // The control's own copy is the reference. It also leaves the cursor at the end of the
            // text, which gives the last check of the loop its meaning.
            loadTexto->selectAll();
            loadTexto->copy();
            const auto own = clipboardFormats();
            // Guards against comparing two nearly empty clipboards, which would agree without
            // proving anything.
            ASSERT_GE(own.size(), 4);
            // Replaces the reference, so that a Copiar that did nothing could not pass by finding
            // it still there.
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            if (inWindow)
                QTest::mouseClick(buttonCopiarRef, Qt::LeftButton, {}, QPoint(3, 3));
            else
                sections->copyLastSection();
            const auto copied = clipboardFormats();
            // Must stop the test when it fails, since the loop below reads copied at every index
            // of own.
            ASSERT_EQ(copied.size(), own.size());
            for (qsizetype i = 0; i < own.size(); ++i) {
                EXPECT_EQ(copied[i].first, own[i].first);
                // Compared inside EXPECT_TRUE so that a failure names the format instead of
                // printing all its bytes.
                EXPECT_TRUE(copied[i].second == own[i].second) << own[i].first.toStdString();
            }
            // selectAll() had moved the cursor to the end; after Copiar it has to be back at the
            // start.
            EXPECT_EQ(loadTexto->textCursor().position(), 0);
        }
}
