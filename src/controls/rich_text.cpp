#include "controls/rich_text.h"

#include "base/error.h"
#include "media/clipboard_copy.h"
#include "rtf/rich_document.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>

#include <memory>

RichText::RichText(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
}

void RichText::changeEvent(QEvent* event)
{
    // Qt's read-only editor takes no keys; a read-only view is still moved through with the
    // arrows, the page keys and Ctrl+Home/End, its caret marking the place.
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    QTextEdit::changeEvent(event);
}

void RichText::setWordWrap(bool on)
{
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void RichText::appendLine(const QString& text)
{
    RichDocument::appendLine(*document(), text);
}

int RichText::lineCount() const
{
    return RichDocument::lineCount(*document());
}

QString RichText::line(int i) const
{
    return RichDocument::line(*document(), i);
}

void RichText::deleteLine(int i)
{
    RichDocument::deleteLine(*document(), i);
}

QByteArray RichText::rtf() const
{
    return writeRtf(*document());
}

void RichText::saveRtf(const QString& path) const
{
    RichDocument::saveRtf(*document(), path);
}

void RichText::loadRtf(const QByteArray& data)
{
    if (readRtf(data, *document())) {
        // The text was built behind the control's cursor; a loaded text shows from its start.
        moveCursor(QTextCursor::Start);
        return;
    }
    // The control's own plain text keeps its current character format.
    setPlainText(RichDocument::plainText(data));
}

void RichText::loadRtfFile(const QString& path)
{
    loadRtf(RichDocument::readFile(path));
}

void RichText::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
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

void copyWholeText(QTextEdit& control)
{
    control.selectAll();
    control.copy();
    QTextCursor cursor = control.textCursor();
    cursor.setPosition(cursor.selectionStart());
    control.setTextCursor(cursor);
    // An empty text copies nothing; any other must have reached the clipboard.
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    if (!control.document()->isEmpty() && (!now || !now->hasText()))
        throw clipboardRefused();
}
