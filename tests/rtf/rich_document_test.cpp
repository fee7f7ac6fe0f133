#include "rtf/rich_document.h"
#include "tests/support/rich_text_lines.h"

#include "base/error.h"
#include "rtf/rtf_writer.h"
#include "tests/rtf/rtf_test_support.h"

#include "tests/support/qt_printers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using namespace RichDocument;

TEST(RichDocument, LinesAppendedAndDeleted)
{
    QTextDocument document;
    EXPECT_EQ(lineCount(document), 0);
    EXPECT_EQ(line(document, 0), QString());
    appendLine(document, QStringLiteral("[referencia]"));
    EXPECT_EQ(linesOf(document), QStringList{"[referencia]"});
    appendLine(document, QString());
    appendLine(document, QStringLiteral("c"));
    EXPECT_EQ(linesOf(document), (QStringList{"[referencia]", "", "c"}));
    deleteLine(document, 1);
    EXPECT_EQ(linesOf(document), (QStringList{"[referencia]", "c"}));
    deleteLine(document, 5);
    deleteLine(document, -1);
    deleteLine(document, 0);
    EXPECT_EQ(linesOf(document), QStringList{"c"});
    deleteLine(document, 0);
    EXPECT_EQ(lineCount(document), 0);

    appendLine(document, QString());
    EXPECT_EQ(linesOf(document), QStringList{""}); // an empty document gets it as its only line
    document.clear();
    EXPECT_EQ(lineCount(document), 0);
}

TEST(RichDocument, LoadedLinesWithoutAnEmptyLastOne)
{
    QTextDocument document;
    for (const LoadedLines& c : loadedLinesCases()) {
        loadRtf(document, c.data);
        EXPECT_EQ(linesOf(document), c.lines) << c.data.constData();
    }
}

TEST(RichDocument, DeletedLineLeavesTheNextOneItsFormat)
{
    QTextDocument document;
    loadRtf(document, "{\\rtf1 \\pard\\qr a\\par\\pard\\qc b\\par\\pard c}");
    deleteLine(document, 0);
    EXPECT_EQ(linesOf(document), (QStringList{"b", "c"}));
    EXPECT_EQ(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    deleteLine(document, 1);
    EXPECT_EQ(linesOf(document), QStringList{"b"});
}

// Lines deleted in one edit end as deleting them one by one ends: the same text and formats.
TEST(RichDocument, DeletedRunOfLinesEndsAsDeletingEachDoes)
{
    const QByteArray data = "{\\rtf1 \\pard\\qr a\\par\\pard\\qc b\\par\\pard\\qj\\b c\\par\\pard d}";
    const struct {
        int first;
        int count;
    } cases[] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 4}, {3, 1}, {1, 9}, {-1, 2}, {4, 1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.count));
        QTextDocument once, each;
        loadRtf(once, data);
        loadRtf(each, data);
        deleteLines(once, c.first, c.count);
        for (int i = 0; i < c.count; ++i)
            deleteLine(each, c.first);
        EXPECT_EQ(linesOf(once), linesOf(each));
        EXPECT_EQ(writeRtf(once), writeRtf(each));
    }
}

TEST(RichDocument, SavesAndLoadsFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("~temp.rtf"));
    QTextDocument document;
    appendLine(document, u"[Canção do Mar]"_qs);
    saveRtf(document, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    EXPECT_EQ(saved, writeRtf(document));
    EXPECT_TRUE(saved.contains("[Can\\'e7\\'e3o do Mar]"));

    // saving again truncates
    document.clear();
    saveRtf(document, path);
    QTextDocument other;
    appendLine(other, QStringLiteral("old"));
    loadRtfFile(other, path);
    EXPECT_EQ(lineCount(other), 0);
    EXPECT_EQ(QFileInfo(path).size(), writeRtf(document).size());

    appendLine(document, QStringLiteral("a"));
    appendLine(document, QStringLiteral("b"));
    saveRtf(document, path);
    loadRtfFile(other, path);
    EXPECT_EQ(linesOf(other), (QStringList{"a", "b"}));
}

TEST(RichDocument, FileFailuresThrowTheControlsTexts)
{
    QTemporaryDir dir;
    QTextDocument document;
    const QString unwritable = dir.filePath(QStringLiteral("missing/~temp.rtf"));
    try {
        saveRtf(document, unwritable);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Cannot create file ") + unwritable);
        EXPECT_EQ(e.kind(), Error::Kind::CannotCreate);
    }
    for (const QString& path : {dir.filePath(QStringLiteral("absent.rtf")), dir.path()}) {
        try {
            loadRtfFile(document, path);
            ADD_FAILURE() << "loaded " << path.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Failed to Load Stream"));
            EXPECT_EQ(e.kind(), Error::Kind::Unreadable);
        }
    }
}

} // namespace
