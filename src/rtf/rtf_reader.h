#pragma once

#include "base/picture_limits.h"

#include <QByteArray>

class QTextDocument;

// Reads an RTF document into document, replacing its content: text in the code pages of its
// fonts, character and paragraph formatting, links, list labels, table cells in reading order
// and PNG or JPEG pictures. Each \par ends a paragraph; what follows the last one is the
// document's last paragraph, empty when nothing follows.
// Returns false, leaving document untouched, when data does not begin as RTF ("{\rtf").
// Damaged RTF is read as far as it goes: the text read so far is kept, bounded in memory and
// time whatever the input. The pictures share a budget of picturePixels and one of work, spent
// as each is decoded, in the document's order, and are held within the budget of all open
// documents (rtf/text_pictures.h); those past a budget or a limit are left out, as a damaged
// one is, as are link targets of more than 2,048 characters (the text stays).
// Distances and picture sizes are held to 22 inches, picture scales to 1,000 %. A word or a
// paragraph too long for the layout to handle quickly (TextLimits) is broken, and fonts past
// the families a text may show take the default font; breaks, when given, counts them.
struct TextBreaks {
    int words = 0;
    int paragraphs = 0;
    int fonts = 0;   // formats given the default font for want of room for their family
    int formats = 0; // runs given the format before them, past the changes a stretch keeps
};
bool readRtf(const QByteArray& data, QTextDocument& document,
             qint64 picturePixels = PictureLimits::pixels, TextBreaks* breaks = nullptr);
