#include "media/clipboard_copy.h"

#include "base/error.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

Error clipboardRefused()
{
    return Error(QStringLiteral("Não foi possível copiar para a área de transferência"));
}

void putOnClipboard(QMimeData* data)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    // The clipboard serves what it was given only while this program owns it; the window
    // system may refuse the ownership, and Qt only warns about it.
    if (clipboard->mimeData() != data)
        throw clipboardRefused();
}

void copyPicture(const QImage& picture)
{
    auto* data = new QMimeData;
    data->setImageData(picture);
    putOnClipboard(data);
}
