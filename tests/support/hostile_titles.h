#pragma once

#include <QByteArray>

// The worst cases of the readers of a title, grown to about the given size in bytes: each asks
// of a reader much more than its size, unless the reader keeps its bounds. The RTF ones are a
// text collection whose section "referencia" holds the case, so the views cut them as any text.
namespace HostileTitles {

// One link field whose result is repeated: every result refers to the field's one target.
QByteArray repeatedFieldResults(qsizetype bytes);
// A colour table of one entry for each run of text, every run in a colour of its own.
QByteArray colourPerRun(qsizetype bytes);
// A font table of one font for each run of text, every font in a code page number of its own.
QByteArray codePagePerRun(qsizetype bytes);
// count embedded PNG pictures of side × side pixels.
QByteArray embeddedPictures(int count, int side);
// A collection of "[" up to the given size, then "]" and the section " texto": a key of brackets
// finds it, and at each position a plain search compares almost the whole marker.
QByteArray bracketsBeforeTheSection(qsizetype bytes);
// A progressive JPEG of 10,000 × 10,000 whose scans, about ten bytes each, fill the size.
QByteArray emptyScans(qsizetype bytes);

} // namespace HostileTitles
