#pragma once

#include <QImage>

class QMimeData;

// Puts picture on the clipboard alone, as an image at its own size. Throws Error when the
// clipboard does not take it.
void copyPicture(const QImage& picture);

// Replaces the clipboard's content with data, which the clipboard then owns. Throws Error
// when the clipboard does not take it.
void putOnClipboard(QMimeData* data);
