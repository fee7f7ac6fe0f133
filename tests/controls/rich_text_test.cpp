#include "controls/rich_text.h"
#include "tests/support/rich_text_lines.h"

#include "base/error.h"
#include "base/text_limits.h"
#include "controls/busy_work.h"
#include "rtf/rich_document.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "tests/rtf/rtf_test_support.h"

#include "tests/support/qt_printers.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The line operations and files themselves are the document's (tests/rtf); here the control's
// reach to them and what it adds: its own plain-text load, its file errors, its copies.
TEST(RichText, LineOperationsAreItsDocuments)
{
    RichText edit;
    edit.appendLine(QStringLiteral("a"));
    edit.appendLine(QStringLiteral("b"));
    EXPECT_EQ(linesOf(edit), (QStringList{"a", "b"}));
    EXPECT_EQ(linesOf(*edit.document()), linesOf(edit));
    edit.deleteLine(0);
    EXPECT_EQ(linesOf(edit), QStringList{"b"});
}

TEST(RichText, LoadedLinesWithoutAnEmptyLastOne)
{
    RichText edit;
    for (const LoadedLines& c : loadedLinesCases()) {
        edit.loadRtf(c.data);
        EXPECT_EQ(linesOf(edit), c.lines) << c.data.constData();
    }
}

// Data that is not RTF shows as plain text with an over-long word broken as the reader breaks
// it: no line the layout gets is longer than a word may be, and no character is lost.
TEST(RichText, PlainTextHasItsOverLongWordsBroken)
{
    const QByteArray word(400'000, 'a');
    QTextDocument reference;
    TextBreaks breaks;
    RichDocument::loadRtf(reference, word, &breaks);
    EXPECT_GT(breaks.words, 0);

    RichText edit;
    edit.loadRtf(word);
    const QString shown = edit.document()->toRawText();
    EXPECT_EQ(shown, reference.toRawText());
    EXPECT_EQ(edit.document()->blockCount(), reference.blockCount());
    QString letters;
    for (const QStringView line : QStringView(shown).tokenize(u'\u2028', Qt::SkipEmptyParts)) {
        for (const QStringView piece : line.tokenize(u'\u2029', Qt::SkipEmptyParts)) {
            EXPECT_LE(piece.size(), TextLimits::word);
            letters += piece;
        }
    }
    EXPECT_EQ(letters, QString::fromLatin1(word));
}

// Neither a right click nor the menu key opens a menu, however the text is shown.
TEST(RichText, OpensNoContextMenu)
{
    RichText edit;
    edit.loadRtf("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"https://www.example.org/\"}"
                 "{\\fldrslt um elo}} e texto\\par}");
    for (const bool readOnly : {true, false}) {
        edit.setReadOnly(readOnly);
        edit.show();
        edit.selectAll();
        bool opened = false;
        const auto closeMenu = [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                opened = true;
                menu->close();
            }
        };
        // A menu would run a loop of its own: it is found and closed from inside that loop, or
        // found open once the events the clicks left are handled.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, closeMenu);
        watch.start(10);
        for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            QContextMenuEvent event(reason, QPoint(10, 10),
                                    edit.viewport()->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(edit.viewport(), &event);
        }
        QCoreApplication::processEvents();
        closeMenu();
        EXPECT_FALSE(opened) << readOnly;
    }
}

TEST(RichText, FileFailuresThrowTheControlsTexts)
{
    QTemporaryDir dir;
    RichText edit;
    const QString unwritable = dir.filePath(QStringLiteral("missing/~temp.rtf"));
    try {
        edit.saveRtf(unwritable);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Cannot create file ") + unwritable);
    }
    for (const QString& path : {dir.filePath(QStringLiteral("absent.rtf")), dir.path()}) {
        try {
            edit.loadRtfFile(path);
            ADD_FAILURE() << "loaded " << path.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Failed to Load Stream"));
        }
    }
}

TEST(RichText, CopyGivesRtfAndPlainText)
{
    RichText edit;
    edit.loadRtf("{\\rtf1 um {\\b dois} tr\\'eas\\par quatro}");
    QTextCursor cursor = edit.document()->find(QStringLiteral("dois"));
    cursor.setPosition(cursor.selectionEnd() + 4, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // Other programs ask for the list of formats before any data: ours must be in it.
    EXPECT_TRUE(copied->formats().contains(QStringLiteral("text/rtf")))
        << copied->formats().join(' ').toStdString();
    EXPECT_EQ(copied->text(), u"dois trê"_qs);
    ASSERT_TRUE(copied->hasFormat(QStringLiteral("text/rtf")));
    QTextDocument pasted;
    ASSERT_TRUE(readRtf(copied->data(QStringLiteral("text/rtf")), pasted));
    EXPECT_EQ(paragraphs(pasted), u"dois trê"_qs);
    EXPECT_TRUE(formatOf(pasted, QStringLiteral("dois")).font().bold());
    EXPECT_FALSE(formatOf(pasted, QStringLiteral("tr")).font().bold());

    edit.selectAll();
    edit.copy();
    copied = QApplication::clipboard()->mimeData();
    EXPECT_EQ(copied->text(), u"um dois três\nquatro"_qs);
    QTextDocument all;
    ASSERT_TRUE(readRtf(copied->data(QStringLiteral("text/rtf")), all));
    EXPECT_EQ(paragraphs(all), u"um dois três\nquatro"_qs);
}

// With the focus in a read-only text, the keys move through it as in a read-only view: the
// arrows line by line, Page Up and Page Down by a page, Ctrl+Home and Ctrl+End to either end;
// no key changes the text.
TEST(RichText, ReadOnlyTextIsMovedThroughWithTheKeys)
{
    RichText text;
    text.resize(300, 200);
    for (int i = 1; i <= 200; ++i)
        text.appendLine(QStringLiteral("Linha %1 do texto").arg(i));
    text.setReadOnly(true);
    text.show();
    QApplication::setActiveWindow(&text);
    text.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&text));
    QScrollBar* bar = text.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QString before = text.toPlainText();
    text.moveCursor(QTextCursor::Start);
    const int last = text.document()->blockCount() - 1;
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&text, key, modifiers);
    };
    const auto line = [&] { return text.textCursor().blockNumber(); };
    // The view follows the caret.
    const auto shown = [&] { return text.viewport()->rect().contains(text.cursorRect()); };

    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(line(), last);
    EXPECT_TRUE(shown());
    EXPECT_GT(bar->value(), bar->maximum() / 2);
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(line(), 0);
    EXPECT_TRUE(shown());
    EXPECT_LT(bar->value(), 10);
    press(Qt::Key_Down, {}, 40);
    EXPECT_EQ(line(), 40);
    EXPECT_TRUE(shown());
    EXPECT_GT(bar->value(), 10);
    press(Qt::Key_Up, {}, 40);
    EXPECT_EQ(line(), 0);
    EXPECT_TRUE(shown());
    press(Qt::Key_PageDown);
    const int page = line();
    EXPECT_GT(page, 5);
    EXPECT_TRUE(shown());
    press(Qt::Key_PageDown);
    EXPECT_GT(line(), page);
    EXPECT_TRUE(shown());
    press(Qt::Key_PageUp, {}, 2);
    EXPECT_EQ(line(), 0);
    EXPECT_TRUE(shown());

    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return})
        press(key);
    EXPECT_EQ(text.toPlainText(), before);
}

} // namespace

namespace {

// The reference view's control: read-only and wrapping, at its size.
void shapeAsTheReferenceView(RichText& text)
{
    text.resize(390, 398);
    text.setReadOnly(true);
    text.setWordWrap(true);
}

// A shown control lays a long text out while the thread goes on with other events: the text is
// read whole at once, shows from its start however far the control was scrolled, and once laid
// out its size and scroll range are those of the whole text, the same as when it is shown built
// in place. A document built apart, as a worker builds one, shows the same way.
TEST(RichText, ALongTextShowsFromItsStartAndEndsWhollyLaidOut)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b\\fs40 T\\'edtulo}\\par ";
    for (int i = 0; i < 4000; ++i)
        rtf += "O rio corre para o mar, e a {\\i hist\\'f3ria} segue pelas margens.\\par ";
    rtf += "}";
    RichText text;
    shapeAsTheReferenceView(text);
    text.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&text));
    text.loadRtf("{\\rtf1 short\\par}");
    text.verticalScrollBar()->setValue(text.verticalScrollBar()->maximum());

    text.loadRtf(rtf);
    EXPECT_EQ(text.document()->blockCount(), 4002);
    EXPECT_EQ(text.textCursor().position(), 0);
    EXPECT_EQ(text.verticalScrollBar()->value(), 0);
    QScrollBar* bar = text.verticalScrollBar();

    // The same text built in place by a control of the same size, wholly laid out at once.
    RichText whole;
    whole.resize(text.size());
    whole.setWordWrap(true);
    whole.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&whole));
    ASSERT_TRUE(readRtf(rtf, *whole.document()));
    const qreal height = whole.document()->documentLayout()->documentSize().height();
    QTRY_COMPARE_WITH_TIMEOUT(bar->maximum(), whole.verticalScrollBar()->maximum(), 60000);
    EXPECT_EQ(text.document()->documentLayout()->documentSize().height(), height);

    std::unique_ptr<QTextDocument> apart = text.emptyDocument();
    ASSERT_TRUE(readRtf(rtf, *apart));
    EXPECT_EQ(apart->defaultFont(), text.document()->defaultFont());
    const std::unique_ptr<QTextDocument> old = text.showDocument(std::move(apart));
    EXPECT_EQ(old->blockCount(), 4002);
    EXPECT_EQ(text.toPlainText(), whole.toPlainText());
    QTRY_COMPARE_WITH_TIMEOUT(bar->maximum(), whole.verticalScrollBar()->maximum(), 60000);
}

// A text filled on another thread while the control is hidden goes into its own document and
// is laid out only once the control shows, at its width, whether it never showed before or
// showed and was hidden: a short one with the show, one of many runs a moment after it; laid
// out, it has the size the same text has laid out apart at that width.
TEST(RichText, ATextFilledWhileHiddenIsLaidOutWhenShown)
{
    QByteArray manyRuns = "{\\rtf1\\ansi{\\colortbl;";
    for (int n = 0; n < 20000; ++n)
        manyRuns += "\\red" + QByteArray::number(n % 256) + "\\green" + QByteArray::number(n / 256)
                    + "\\blue0;";
    manyRuns += "}";
    for (int n = 1; n <= 20000; ++n)
        manyRuns += "{\\cf" + QByteArray::number(n) + " x}";
    manyRuns += "}";
    const struct {
        const char* name;
        bool shownBefore;
        QByteArray rtf;
        bool laidOutWithTheShow;
    } cases[] = {
        {"short, never shown", false, "{\\rtf1 um\\par dois\\par tr\\'eas}", true},
        {"short, shown before", true, "{\\rtf1 um\\par dois\\par tr\\'eas}", true},
        {"many runs, never shown", false, manyRuns, false},
        {"many runs, shown before", true, manyRuns, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RichText text;
        shapeAsTheReferenceView(text);
        if (c.shownBefore) {
            text.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&text));
            text.loadRtf("{\\rtf1 velho}");
            text.hide();
        }
        const QTextDocument* own = text.document();
        RichText::Fill fill = text.beginFill();
        std::thread worker([&] {
            fill.adopt();
            RichDocument::loadRtf(fill.document(), c.rtf);
            fill.giveBack();
        });
        worker.join();
        text.endFill(fill, c.rtf);
        EXPECT_EQ(text.document(), own);
        EXPECT_TRUE(text.document()->pageSize().isNull()) << "a hidden control lays nothing out";

        text.show();
        EXPECT_EQ(!text.document()->pageSize().isNull(), c.laidOutWithTheShow);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&text));
        QTRY_VERIFY_WITH_TIMEOUT(!text.document()->pageSize().isNull(), 10000);
        EXPECT_EQ(text.document()->pageSize().width(), text.viewport()->width());
        const std::unique_ptr<QTextDocument> apart = text.emptyDocument();
        RichDocument::loadRtf(*apart, c.rtf);
        apart->setPageSize(text.document()->pageSize());
        const qreal height = apart->documentLayout()->documentSize().height();
        QTRY_COMPARE_WITH_TIMEOUT(text.document()->documentLayout()->documentSize().height(),
                                  height, 60000);
        EXPECT_EQ(text.toPlainText(), apart->toPlainText());
        EXPECT_EQ(text.textCursor().position(), 0);
    }
}

// A key that needs a long text laid out to its end, pressed while the control still lays it out,
// waits for the layout rather than doing it all at once; the keys after it wait with it and
// follow in their order. Once laid out, such a key acts at once.
TEST(RichText, KeysForTheTextsEndWaitForItsLayoutInTheirOrder)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    for (int i = 0; i < 20000; ++i)
        rtf += "O rio corre para o mar, e a hist\\'f3ria segue pelas margens.\\par ";
    rtf += "fim}";
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // Where the caret ends, from the last line's start, and whether the view follows it there.
    const struct {
        const char* name;
        Keys keys;
        int fromLastLine;
        bool selection;
        bool shown;
    } cases[] = {
        {"all selected", {{Qt::Key_A, ctrl}}, 3, true, false},
        {"to the end", {{Qt::Key_End, ctrl}}, 3, false, true},
        {"selected to the end", {{Qt::Key_End, ctrl | shift}}, 3, true, true},
        // The other way round, the line's start would come first and change nothing.
        {"to the end, then selected to the line's start",
         {{Qt::Key_End, ctrl}, {Qt::Key_Home, shift}},
         0,
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RichText text;
        shapeAsTheReferenceView(text);
        text.show();
        QApplication::setActiveWindow(&text);
        text.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&text));
        text.loadRtf(rtf);
        const QTextBlock last = text.document()->lastBlock();
        const auto laidOut = [&] { return last.layout()->lineCount() > 0; };
        const auto reached = [&] {
            const QTextCursor caret = text.textCursor();
            return caret.position() == last.position() + c.fromLastLine
                   && caret.hasSelection() == c.selection;
        };
        ASSERT_FALSE(laidOut()) << "the layout goes on after the first screen";

        for (const auto& [key, modifiers] : c.keys)
            QTest::keyClick(&text, key, modifiers);
        EXPECT_FALSE(laidOut()) << "the keys laid the text out at once";
        EXPECT_EQ(text.textCursor().position(), 0);
        // The layout may reach the last paragraph a slice before the slices end, with the keys.
        QTRY_VERIFY_WITH_TIMEOUT(reached(), 60000);
        EXPECT_TRUE(laidOut());
        EXPECT_EQ(text.viewport()->rect().intersects(text.cursorRect()), c.shown);

        // Laid out, the same keys act at once.
        text.moveCursor(QTextCursor::Start);
        for (const auto& [key, modifiers] : c.keys)
            QTest::keyClick(&text, key, modifiers);
        EXPECT_TRUE(reached());
    }
}

} // namespace

namespace {

// The content a job builds on another thread is the control's own: read again from the RTF it
// loaded while that is what it shows, else a copy of what it shows now.
TEST(RichText, ContentBuiltOnAnotherThreadIsTheControlsOwn)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b um} dois\\par tr\\'eas\\par}";
    const struct {
        const char* name;
        std::function<void(RichText&)> change;
    } cases[] = {
        {"as loaded", [](RichText&) {}},
        {"a line added", [](RichText& text) { text.appendLine(QStringLiteral("quatro")); }},
        {"a line deleted", [](RichText& text) { text.deleteLine(0); }},
        {"plain text", [](RichText& text) { text.loadRtf("um\r\ndois"); }},
    };
    for (const auto& c : cases) {
        RichText text;
        text.resize(300, 200);
        text.setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        text.show();
        text.loadRtf(rtf);
        c.change(text);
        const RichText::ContentBuilder build = text.contentBuilder();
        std::unique_ptr<QTextDocument> built;
        QThread* const gui = QThread::currentThread();
        std::thread worker([&] {
            built = build();
            built->moveToThread(gui);
        });
        worker.join();
        EXPECT_EQ(built->toPlainText(), text.toPlainText()) << c.name;
        EXPECT_EQ(writeRtf(*built), writeRtf(*text.document())) << c.name;
        EXPECT_EQ(built->defaultFont(), text.document()->defaultFont()) << c.name;
    }
}

} // namespace

namespace {

// A content built on another thread: a control never shown builds it in its own document, a
// shown one in a new one; ended, it shows from its start; given up, a shown control keeps its
// text and one never shown what the building left.
TEST(RichText, ContentFilledOnAnotherThread)
{
    const struct {
        const char* name;
        bool shown;
        bool ends;
        QString text;
    } cases[] = {
        {"never shown, ended", false, true, u"novo\ntexto\n"_qs},
        {"never shown, given up", false, false, u"novo"_qs},
        {"shown, ended", true, true, u"novo\ntexto\n"_qs},
        {"shown, given up", true, false, u"velho"_qs},
    };
    for (const auto& c : cases) {
        RichText text;
        text.resize(300, 200);
        if (c.shown) {
            text.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&text)) << c.name;
        }
        text.loadRtf("{\\rtf1 velho}");
        const QTextDocument* own = text.document();
        RichText::Fill fill = text.beginFill();
        QThread* const gui = QThread::currentThread();
        std::thread worker([&] {
            fill.adopt();
            ASSERT_TRUE(readRtf("{\\rtf1 novo}", fill.document()));
            if (c.ends)
                RichDocument::appendLine(fill.document(), QStringLiteral("texto"));
            fill.giveBack();
        });
        worker.join();
        EXPECT_EQ(fill.document().thread(), gui) << c.name;
        if (c.ends)
            text.endFill(fill, "{\\rtf1 novo\\par texto}");
        else
            text.abandonFill(fill);
        EXPECT_EQ(text.toPlainText(), c.text) << c.name;
        EXPECT_EQ(text.document() == own, !c.shown || !c.ends) << c.name;
        EXPECT_EQ(text.textCursor().position(), 0) << c.name;
        EXPECT_EQ(text.document()->thread(), gui) << c.name;
    }
}

} // namespace

namespace {

// An OpenDocument copy is a zip whose entries carry the time they were written, to two seconds:
// those fields are blanked, every other byte kept.
QByteArray withoutZipTimes(QByteArray data)
{
    const struct {
        QByteArray signature;
        int time;
    } headers[] = {{QByteArray("PK\x03\x04", 4), 10}, {QByteArray("PK\x01\x02", 4), 12}};
    for (const auto& header : headers)
        for (qsizetype at = data.indexOf(header.signature); at >= 0;
             at = data.indexOf(header.signature, at + 4))
            if (at + header.time + 4 <= data.size())
                data.replace(at + header.time, 4, QByteArray(4, '\0'));
    return data;
}

// Every format the clipboard holds, in its order, with its bytes.
QList<std::pair<QString, QByteArray>> clipboardFormats()
{
    QList<std::pair<QString, QByteArray>> held;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data)
        for (const QString& format : data->formats())
            held.append({format, data->data(format)});
    return held;
}

// The clipboard holds the formats of own, in its order, each byte for byte but for the zip times.
void expectTheClipboardHolds(const QList<std::pair<QString, QByteArray>>& own)
{
    const auto held = clipboardFormats();
    ASSERT_EQ(held.size(), own.size());
    for (qsizetype i = 0; i < own.size(); ++i) {
        EXPECT_EQ(held[i].first, own[i].first);
        EXPECT_TRUE(withoutZipTimes(held[i].second) == withoutZipTimes(own[i].second))
            << own[i].first.toStdString();
    }
}

// 20,000 paragraphs, each with a bold word.
QByteArray longFormattedText()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}";
    for (int i = 0; i < 20000; ++i)
        rtf += "O rio corre para o mar, e a {\\b hist\\'f3ria} segue.\\par ";
    return rtf + "}";
}

// The control's own copy of its selection as Qt's control makes it, every format at once, then
// our RTF of the selection: what a copy gives, however its formats are made.
class OwnCopy : public RichText {
public:
    QList<std::pair<QString, QByteArray>> ownCopy() const
    {
        const std::unique_ptr<QMimeData> own(QTextEdit::createMimeDataFromSelection());
        QList<std::pair<QString, QByteArray>> held;
        for (const QString& format : own->formats())
            held.append({format, own->data(format)});
        const QTextCursor selection = textCursor();
        held.append({QStringLiteral("text/rtf"),
                     writeRtf(*document(), selection.selectionStart(), selection.selectionEnd())});
        return held;
    }
    std::unique_ptr<QMimeData> selectionData() const
    {
        return std::unique_ptr<QMimeData>(createMimeDataFromSelection());
    }
};

void deleteFirstLine(QTextDocument& document)
{
    RichDocument::deleteLines(document, 0, 1);
}

// Fills text on a worker with rtf read and edited, by default its first line deleted, which no
// RTF gives back, and has the control keep a copy of it.
void fillKept(RichText& text, const QByteArray& rtf,
              const std::function<void(QTextDocument&)>& edit = deleteFirstLine)
{
    RichText::Fill fill = text.beginFill();
    std::thread worker([&] {
        fill.adopt();
        readRtf(rtf, fill.document());
        edit(fill.document());
        fill.keep();
        fill.giveBack();
    });
    worker.join();
    text.endFill(fill);
}

// How a copy's text came to hold its content: loaded shown, filled hidden and its copy kept, or
// loaded shown and changed since.
enum class Content { Loaded, Filled, Changed };
constexpr int toTheEnd = -1;

// text holding rtf as content says, with start to end (toTheEnd for its end) selected.
void selectIn(OwnCopy& text, const QByteArray& rtf, Content content, int start, int end,
              const std::function<void(QTextDocument&)>& edit = deleteFirstLine)
{
    text.setGeometry(0, 0, 300, 200);
    if (content == Content::Filled) {
        fillKept(text, rtf, edit); // hidden, as the text every section is cut into
    } else {
        text.show();
        text.loadRtf(rtf);
    }
    if (content == Content::Changed)
        text.appendLine(QStringLiteral("seis"));
    QTextCursor selection(text.document());
    selection.setPosition(start);
    selection.setPosition(end == toTheEnd ? text.document()->characterCount() - 1 : end,
                          QTextCursor::KeepAnchor);
    text.setTextCursor(selection);
}

// A whole copy made on a worker holds exactly what the control's own copy of its whole text
// holds, format by format, whether its document is read again from the RTF it loaded, copied
// from the copy its fill kept, or copied from what it shows; the control is left at its start
// with nothing selected.
TEST(RichText, AWholeCopyIsTheControlsOwnCopyByteForByte)
{
    QByteArray ordinary = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}"
                          "{\\colortbl;\\red200\\green20\\blue20;}"
                          "{\\b\\fs36 Hist\\'f3ria}\\par um {\\i dois} {\\cf1 tr\\'eas}\\par}";
    const QByteArray longText = longFormattedText();
    // Shown, hidden at a size of its own (which, hidden, lays nothing out all the same), or never
    // given one; loaded from RTF, or filled on a worker with an edit no RTF gives back, its copy
    // kept.
    enum class Place { Shown, HiddenAtASize, NeverShown };
    const struct {
        const char* name;
        const QByteArray& rtf;
        Place place;
        bool filled;
        bool changed;
    } cases[] = {
        {"ordinary, shown", ordinary, Place::Shown, false, false},
        {"ordinary, never shown", ordinary, Place::NeverShown, false, false},
        {"ordinary, changed since loaded", ordinary, Place::Shown, false, true},
        {"ordinary, never shown, changed", ordinary, Place::NeverShown, false, true},
        {"long, shown", longText, Place::Shown, false, false},
        {"long, changed since loaded", longText, Place::Shown, false, true},
        {"filled, hidden at a size", ordinary, Place::HiddenAtASize, true, false},
        {"filled, never shown", ordinary, Place::NeverShown, true, false},
        {"filled, changed since", ordinary, Place::HiddenAtASize, true, true},
        {"long, filled, hidden at a size", longText, Place::HiddenAtASize, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnCopy text;
        if (c.place != Place::NeverShown) {
            text.setGeometry(0, 0, 113, 49);
            text.setWordWrap(false);
        }
        if (c.place == Place::Shown)
            text.show();
        if (c.filled)
            fillKept(text, c.rtf);
        else
            text.loadRtf(c.rtf);
        ASSERT_EQ(text.document()->pageSize().isNull(), c.place != Place::Shown);
        if (c.changed)
            text.appendLine(QStringLiteral("quatro"));
        text.selectAll();
        const auto own = text.ownCopy();
        ASSERT_GE(own.size(), 4);
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        QTextCursor middle = text.textCursor();
        middle.setPosition(5);
        text.setTextCursor(middle);

        copyWholeText(text);
        expectTheClipboardHolds(own);
        EXPECT_EQ(text.textCursor().position(), 0);
        EXPECT_FALSE(text.textCursor().hasSelection());
    }

    // An empty text copies nothing, as the control's own copy.
    RichText empty;
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    copyWholeText(empty);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
}

// A copy by key makes the selection's formats on a busy job's worker, the input held meanwhile,
// and they are exactly those of the control's own copy; the selection stays as it was.
TEST(RichText, ACopyByKeyIsTheControlsOwnCopyMadeOnAWorker)
{
    const QByteArray ordinary =
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
        "{\\colortbl;\\red200\\green20\\blue20;}"
        "{\\b\\fs36 Hist\\'f3ria}\\par um {\\i dois} {\\cf1 tr\\'eas}\\par "
        "{\\f1 quatro} cinco\\par}";
    const QByteArray longText = longFormattedText();
    const struct {
        const char* name;
        const QByteArray& rtf;
        Content content;
        int start;
        int end;
        Qt::Key key;
    } cases[] = {
        {"within a paragraph", ordinary, Content::Loaded, 9, 15, Qt::Key_C},
        {"across paragraphs, backwards", ordinary, Content::Loaded, 20, 3, Qt::Key_Insert},
        {"all of a text changed since loaded", ordinary, Content::Changed, 0, toTheEnd, Qt::Key_C},
        {"from a paragraph's middle to the end", ordinary, Content::Filled, 5, toTheEnd, Qt::Key_C},
        {"most of a long text", longText, Content::Loaded, 100, toTheEnd, Qt::Key_Insert},
        {"a long text's middle, filled", longText, Content::Filled, 5000, 600000, Qt::Key_C},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnCopy text;
        selectIn(text, c.rtf, c.content, c.start, c.end);
        const QTextCursor selection = text.textCursor();
        const auto own = text.ownCopy();
        ASSERT_GE(own.size(), 4);
        QApplication::clipboard()->setText(QStringLiteral("antes"));

        bool held = false;
        QTimer::singleShot(0, &text, [&] { held = BusyWork::running(); });
        QTest::keyClick(&text, c.key, Qt::ControlModifier);
        EXPECT_TRUE(held) << "made on a worker, the input held";
        expectTheClipboardHolds(own);
        EXPECT_EQ(text.textCursor().anchor(), selection.anchor());
        EXPECT_EQ(text.textCursor().position(), selection.position());
    }
}

// The data of a selection lists the formats of the control's own copy and makes none until one is
// asked; each is then exactly the one of the control's own copy, made when the selection was, and
// stays so once the control has changed or is gone.
TEST(RichText, ASelectionsFormatsAreMadeWhenAskedAsTheControlsOwnCopy)
{
    const QByteArray ordinary =
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
        "{\\colortbl;\\red200\\green20\\blue20;}"
        "{\\b\\fs36 Hist\\'f3ria}\\par um {\\i dois}\\~tr\\'eas\\line "
        "{\\cf1 meio}\\par {\\f1 quatro} cinco\\par}";
    const QByteArray longText = longFormattedText();
    // A picture and a table among the lines: the plain text of a table is Qt's own.
    const auto withPicture = [](QTextDocument& document) {
        QTextCursor end(&document);
        end.movePosition(QTextCursor::End);
        QImage dot(4, 4, QImage::Format_RGB32);
        dot.fill(Qt::red);
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("ponto")), dot);
        end.insertText(QStringLiteral("antes "));
        end.insertImage(QStringLiteral("ponto"));
        end.insertText(QStringLiteral(" depois"));
    };
    const auto withTable = [](QTextDocument& document) {
        QTextCursor end(&document);
        end.movePosition(QTextCursor::End);
        QTextTable* table = end.insertTable(2, 2);
        table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("um"));
        table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("quatro"));
    };
    const struct {
        const char* name;
        const QByteArray& rtf;
        Content content;
        std::function<void(QTextDocument&)> edit;
        int start;
        int end;
    } cases[] = {
        {"within a paragraph", ordinary, Content::Loaded, {}, 9, 15},
        {"across a hard space and a line break, backwards", ordinary, Content::Loaded, {}, 30, 3},
        {"all", ordinary, Content::Loaded, {}, 0, toTheEnd},
        {"nothing", ordinary, Content::Loaded, {}, 4, 4},
        {"a picture, filled", ordinary, Content::Filled, withPicture, 20, toTheEnd},
        {"a table, filled", ordinary, Content::Filled, withTable, 2, toTheEnd},
        {"all of a text changed since loaded", ordinary, Content::Changed, {}, 0, toTheEnd},
        {"a long text's middle", longText, Content::Loaded, {}, 5000, 200000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = std::make_unique<OwnCopy>();
        selectIn(*text, c.rtf, c.content, c.start, c.end, c.edit);
        const auto own = text->ownCopy();
        QStringList names;
        for (const auto& format : own)
            names.append(format.first);

        // Asked while the control shows it, once it has changed, and once it is gone.
        std::unique_ptr<QMimeData> data[] = {text->selectionData(), text->selectionData(),
                                             text->selectionData()};
        for (const auto& made : data) {
            const auto* lazy = qobject_cast<const RichTextSelection*>(made.get());
            ASSERT_TRUE(lazy);
            EXPECT_EQ(lazy->formats(), names);
            // An edited text may change at once: its formats are all made with it.
            EXPECT_EQ(lazy->made(), c.content == Content::Changed ? names : QStringList{});
        }
        const auto expectOwn = [&](const QMimeData& made, const char* when) {
            SCOPED_TRACE(when);
            for (const auto& [format, bytes] : own)
                EXPECT_TRUE(withoutZipTimes(made.data(format)) == withoutZipTimes(bytes))
                    << format.toStdString();
            EXPECT_EQ(qobject_cast<const RichTextSelection*>(&made)->made(), names);
        };
        expectOwn(*data[0], "shown");
        text->appendLine(QStringLiteral("depois"));
        expectOwn(*data[1], "changed since");
        text.reset();
        expectOwn(*data[2], "gone");
    }
}

// Only the format asked is made: the plain text from the characters, the rest one by one.
TEST(RichText, ASelectionMakesOnlyTheFormatAsked)
{
    OwnCopy text;
    text.show();
    text.loadRtf(longFormattedText());
    text.selectAll();
    const std::unique_ptr<QMimeData> data = text.selectionData();
    const auto* selection = qobject_cast<const RichTextSelection*>(data.get());
    ASSERT_TRUE(selection);
    const RichTextSelection& lazy = *selection;
    const QString plain = data->text();
    EXPECT_EQ(plain.count(u'\n'), 20000);
    EXPECT_TRUE(plain.startsWith(QStringLiteral("O rio corre para o mar, e a história segue.\n")));
    EXPECT_EQ(lazy.made(), QStringList{QStringLiteral("text/plain")});
    EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
    EXPECT_EQ(lazy.made(), (QStringList{QStringLiteral("text/plain"), QStringLiteral("text/rtf")}));
    EXPECT_FALSE(data->hasFormat(QStringLiteral("image/png")));
    EXPECT_TRUE(data->data(QStringLiteral("image/png")).isEmpty());
    EXPECT_EQ(lazy.made().size(), 2);
}

} // namespace
