#include "content/section_extraction.h"

#include "content/cp1252.h"
#include "content/path_qt.h"
#include "controls/rich_text.h"
#include "content/text_collection.h"

namespace SectionExtraction {

namespace {

// Codes 0 to 32 at both ends are blank; a non-breaking space is not.
bool isBlankLine(const QString& line)
{
    for (const QChar c : line)
        if (c.unicode() > 32)
            return false;
    return true;
}

} // namespace

std::string upperMarker(RichText& control, const QString& key, const QString& temporary)
{
    control.clear();
    control.appendLine(QLatin1Char('[') + key + QLatin1Char(']'));
    control.saveRtf(temporary);
    const std::string markerRtf = TextCollection::readRaw(filesystemPath(temporary));
    return upperCp1252(TextCollection::markerForm(markerRtf));
}

void extract(RichText& control, std::string_view collection, std::string_view upper,
             const QString& key, const QString& temporary)
{
    const std::string marker = upperMarker(control, key, temporary);
    const std::string_view section =
        TextCollection::findSection(collection, upper, marker).value_or(std::string_view());
    TextCollection::writeRaw(filesystemPath(temporary), TextCollection::wrapSection(section));

    control.loadRtfFile(temporary);
    while (control.lineCount() > 0 && isBlankLine(control.line(0)))
        control.deleteLine(0);
    control.saveRtf(temporary);
}

} // namespace SectionExtraction
