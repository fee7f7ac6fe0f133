#pragma once

#include <QByteArray>

class QTextDocument;

// Reads an RTF document into document, replacing its content: text in the code pages of its
// fonts, character and paragraph formatting, links, list labels, table cells in reading order
// and PNG or JPEG pictures. Each \par ends a paragraph; what follows the last one is the
// document's last paragraph, empty when nothing follows.
// Returns false, leaving document untouched, when data does not begin as RTF ("{\rtf").
// Damaged RTF is read as far as it goes: the text read so far is kept, bounded in memory and
// time whatever the input.
bool readRtf(const QByteArray& data, QTextDocument& document);
