#include "media/clipboard_copy.h"

#include "base/error.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextEdit>

void putOnClipboard(QMimeData* data)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    // The clipboard serves what it was given only while this program owns it; the window
    // system may refuse the ownership, and Qt only warns about it.
    if (clipboard->mimeData() != data)
        throw Error(QStringLiteral("Não foi possível copiar para a área de transferência"));
}

void copyPicture(const QImage& picture)
{
    auto* data = new QMimeData;
    data->setImageData(picture);
    putOnClipboard(data);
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
        throw Error(QStringLiteral("Não foi possível copiar para a área de transferência"));
}
