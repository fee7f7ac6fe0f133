#include "controls/rich_text.h"

#include "rtf/code_page.h"
#include "base/error.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#include <QFile>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>

RichText::RichText(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
}

void RichText::setWordWrap(bool on)
{
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void RichText::appendLine(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (cursor.block().length() > 1) // the last paragraph has text: the new one follows it
        cursor.insertBlock();
    cursor.insertText(text);
    cursor.insertBlock();
}

int RichText::lineCount() const
{
    const int blocks = document()->blockCount();
    return document()->lastBlock().length() > 1 ? blocks : blocks - 1;
}

QString RichText::line(int i) const
{
    if (i < 0 || i >= lineCount())
        return {};
    return document()->findBlockByNumber(i).text();
}

void RichText::deleteLine(int i)
{
    if (i < 0 || i >= lineCount())
        return;
    const QTextBlock block = document()->findBlockByNumber(i);
    const QTextBlock next = block.next();
    QTextCursor cursor(document());
    if (!next.isValid()) { // the last paragraph has no end to remove
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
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

QByteArray RichText::rtf() const
{
    return writeRtf(*document());
}

void RichText::saveRtf(const QString& path) const
{
    const QByteArray data = rtf();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()
        || !file.flush())
        throw Error(QStringLiteral("Cannot create file %1").arg(path));
}

void RichText::loadRtf(const QByteArray& data)
{
    if (readRtf(data, *document())) {
        // The text was built behind the control's cursor; a loaded text shows from its start.
        moveCursor(QTextCursor::Start);
        return;
    }
    // Not RTF: the bytes are Windows-1252 text, one line per line of the data.
    QString text;
    CodePageDecoder(1252).decode(data, text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    setPlainText(text);
}

void RichText::loadRtfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Failed to Load Stream"));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Failed to Load Stream"));
    loadRtf(data);
}

QMimeData* RichText::createMimeDataFromSelection() const
{
    // Qt's own selection data lists only Qt's formats, so other programs would never see ours:
    // its contents move into a plain one.
    const std::unique_ptr<QMimeData> own(QTextEdit::createMimeDataFromSelection());
    auto* data = new QMimeData;
    for (const QString& format : own->formats())
        data->setData(format, own->data(format));
    const QTextCursor cursor = textCursor();
    data->setData(QStringLiteral("text/rtf"),
                  writeRtf(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}
