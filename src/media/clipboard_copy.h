#pragma once

#include <QImage>

class Error;
class QMimeData;

// Puts picture on the clipboard alone, as an image at its own size. Throws Error when the
// clipboard does not take it.
void copyPicture(const QImage& picture);

// Replaces the clipboard's content with data, which the clipboard then owns. Throws Error
// when the clipboard does not take it.
void putOnClipboard(QMimeData* data);

// The failure of a copy that the clipboard did not take, whatever copied.
Error clipboardRefused();
