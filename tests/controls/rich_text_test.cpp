#include "controls/rich_text.h"
#include "tests/support/rich_text_lines.h"

#include "base/error.h"
#include "rtf/rtf_reader.h"
#include "tests/rtf/rtf_test_support.h"

#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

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
        // A menu would run a loop of its own: it is found and closed from inside that loop.
        QTimer::singleShot(100, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                opened = true;
                menu->close();
            }
        });
        for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            QContextMenuEvent event(reason, QPoint(10, 10),
                                    edit.viewport()->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(edit.viewport(), &event);
        }
        QTest::qWait(150);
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

} // namespace
