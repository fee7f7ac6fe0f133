#include "content/section_extraction.h"

#include "base/cp1252.h"
#include "base/error.h"
#include "base/whole_file.h"
#include "content/path_qt.h"
#include "content/text_collection.h"
#include "os/private_folder.h"
#include "rtf/rich_document.h"

#include <QTextBlock>
#include <QTextDocument>

namespace SectionExtraction {

namespace {

// Codes 0 to 32 at both ends are blank, and so is a line break inside a paragraph (code 11 in the
// control's lines); a non-breaking space is not.
bool isBlankLine(const QString& line)
{
    for (const QChar c : line)
        if (c.unicode() > 32 && c != QChar(QChar::LineSeparator))
            return false;
    return true;
}

} // namespace

std::filesystem::path temporaryFolder()
{
    const std::string folder = privateFolder();
    if (folder.empty())
        throw noTemporaryFile();
    return folder;
}

Error noTemporaryFile()
{
    return Error::cannotCreate(std::string(TextCollection::temporaryFileName));
}

std::string upperMarker(QTextDocument& document, const QString& key, const QString& temporary)
{
    document.clear();
    RichDocument::appendLine(document, QLatin1Char('[') + key + QLatin1Char(']'));
    RichDocument::saveRtf(document, temporary);
    const std::string markerRtf = TextCollection::readRaw(filesystemPath(temporary));
    return upperCp1252(TextCollection::markerForm(markerRtf));
}

void extract(QTextDocument& document, std::string_view collection, std::string_view upper,
             const QString& key, const QString& temporary, TextBreaks* breaks)
{
    const std::string marker = upperMarker(document, key, temporary);
    const std::string_view section =
        TextCollection::findSection(collection, upper, marker).value_or(std::string_view());
    writeWholeFile(temporary, QByteArray::fromStdString(TextCollection::wrapSection(section)));

    RichDocument::loadRtfFile(document, temporary, breaks);
    // The leading blank lines go in one edit, found by one walk over the paragraphs.
    const int lines = RichDocument::lineCount(document);
    int blank = 0;
    for (QTextBlock block = document.begin(); blank < lines && block.isValid();
         block = block.next()) {
        if (!isBlankLine(block.text()))
            break;
        ++blank;
    }
    RichDocument::deleteLines(document, 0, blank);
    RichDocument::saveRtf(document, temporary);
}

} // namespace SectionExtraction
