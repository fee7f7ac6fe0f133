#pragma once

#include <QImage>

class QMimeData;
class QTextEdit;

// Puts picture on the clipboard alone, as an image at its own size. Throws Error when the
// clipboard does not take it.
void copyPicture(const QImage& picture);

// Selects the whole of control and copies it with the control's own copy, in all its formats;
// leaves it with an empty selection at its start. Throws Error when the clipboard does not
// take it.
void copyWholeText(QTextEdit& control);

// Replaces the clipboard's content with data, which the clipboard then owns. Throws Error
// when the clipboard does not take it.
void putOnClipboard(QMimeData* data);
