#pragma once

#include <QByteArray>

class QTextDocument;

// The rich-text control's own RTF rendering of a document: Windows-1252 text with every
// character above 127 that the code page holds as \'hh (two lowercase hexadecimal digits),
// any other as \uN?, and backslash and braces escaped. Each paragraph stands at the top level
// and ends with \par, except the document's last, whose end is implicit (an empty last one
// is not written). Character formatting other than the document's default font goes into a
// group closed inside its paragraph, so a plain paragraph's text is written as it stands.
QByteArray writeRtf(const QTextDocument& document);
// The same for the characters from position from up to, not including, position to: a
// paragraph is ended with \par only where its end lies inside the range.
QByteArray writeRtf(const QTextDocument& document, int from, int to);
