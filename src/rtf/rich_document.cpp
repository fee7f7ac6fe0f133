#include "rtf/rich_document.h"

#include "base/error.h"
#include "base/whole_file.h"
#include "rtf/code_page.h"
#include "rtf/long_text.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#include <algorithm>
#include <utility>

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace RichDocument {

void appendLine(QTextDocument& document, const QString& text)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    if (cursor.block().length() > 1) // the last paragraph has text: the new one follows it
        cursor.insertBlock();
    cursor.insertText(text);
    cursor.insertBlock();
}

int lineCount(const QTextDocument& document)
{
    const int blocks = document.blockCount();
    return document.lastBlock().length() > 1 ? blocks : blocks - 1;
}

QString line(const QTextDocument& document, int i)
{
    if (i < 0 || i >= lineCount(document))
        return {};
    QString text = document.findBlockByNumber(i).text();
    text.replace(QChar(QChar::LineSeparator), QChar(11));
    return text;
}

void deleteLine(QTextDocument& document, int i)
{
    deleteLines(document, i, 1);
}

void deleteLines(QTextDocument& document, int first, int count)
{
    count = std::min(count, lineCount(document) - first);
    if (first < 0 || count <= 0)
        return;
    const QTextBlock block = document.findBlockByNumber(first);
    const QTextBlock last = count == 1 ? block : document.findBlockByNumber(first + count - 1);
    const QTextBlock next = last.next();
    QTextCursor cursor(&document);
    if (!next.isValid()) { // the last paragraph has no end to remove
        cursor.setPosition(block.position());
        cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return;
    }
    // The paragraph that moves up keeps its own format.
    const QTextBlockFormat format = next.blockFormat();
    const QTextCharFormat charFormat = next.charFormat();
    cursor.setPosition(block.position());
    cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setBlockFormat(format);
    cursor.setBlockCharFormat(charFormat);
}

void saveRtf(const QTextDocument& document, const QString& path)
{
    writeWholeFile(path, writeRtf(document));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Failed to Load Stream"), Error::Kind::Unreadable);
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Failed to Load Stream"), Error::Kind::Unreadable);
    return data;
}

QString plainText(const QByteArray& data)
{
    QString text;
    CodePageDecoder(1252).decode(data, text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}

QString brokenPlainText(const QByteArray& data, TextBreaks* breaks)
{
    const QString text = plainText(data);
    LongTextBreaker breaker;
    QString broken;
    bool first = true;
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        if (!std::exchange(first, false))
            broken += u'\n';
        breaker.text(
            line, [&](QStringView piece) { broken += piece; },
            [&](LongTextBreaker::Break kind) {
                broken += kind == LongTextBreaker::Break::Word ? QChar(QChar::LineSeparator)
                                                               : QChar(u'\n');
            });
        breaker.paragraphEnded();
    }
    if (breaks)
        *breaks = {breaker.brokenWords(), breaker.brokenParagraphs()};
    return breaker.brokenWords() + breaker.brokenParagraphs() > 0 ? broken : text;
}

void loadRtf(QTextDocument& document, const QByteArray& data, TextBreaks* breaks)
{
    if (!readRtf(data, document, PictureLimits::pixels, breaks))
        document.setPlainText(brokenPlainText(data, breaks));
}

void loadRtfFile(QTextDocument& document, const QString& path, TextBreaks* breaks)
{
    loadRtf(document, readFile(path), breaks);
}

} // namespace RichDocument
