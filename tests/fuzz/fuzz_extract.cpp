// The extraction of a section on any text collection and key (Windows-1252 bytes): the input
// is the key, a line end, and the collection file. The cut itself is checked against its rule,
// then the whole extraction runs on a document, as the views' does on their control's.
#include "base/cp1252.h"
#include "base/cp1252_qt.h"
#include "tests/fuzz/fuzz_support.h"
#include "content/path_qt.h"
#include "content/section_extraction.h"
#include "content/text_collection.h"
#include "rtf/rich_document.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const ScratchFile& collectionFile()
{
    static const ScratchFile file("quintaral.rtf");
    return file;
}

const ScratchFile& temporaryFile()
{
    static const ScratchFile file("~temp.rtf");
    return file;
}

// Printable ASCII without the characters RTF escapes: the writer leaves such a key as it is.
bool writtenAsItStands(std::string_view key)
{
    for (const char c : key)
        if (c < ' ' || c > '~' || c == '\\' || c == '{' || c == '}')
            return false;
    return true;
}

QStringList linesOf(const QTextDocument& text)
{
    QStringList lines;
    for (int i = 0; i < RichDocument::lineCount(text); ++i)
        lines.append(RichDocument::line(text, i));
    return lines;
}

// The section starts right after the marker's first occurrence and stops at the next "[".
void checkCut(const std::string& collection, const std::string& upper, const std::string& marker)
{
    const auto section = TextCollection::findSection(collection, upper, marker);
    const size_t at = marker.empty() ? std::string::npos : upper.find(marker);
    if (!section) {
        FUZZ_CHECK(at == std::string::npos);
        return;
    }
    FUZZ_CHECK(at != std::string::npos);
    const size_t start = at + marker.size();
    FUZZ_CHECK(section->data() == collection.data() + start);
    const size_t next = collection.find('[', start);
    FUZZ_CHECK(section->size() == (next == std::string::npos ? collection.size() : next) - start);
    FUZZ_CHECK(TextCollection::wrapSection(*section)
               == std::string(TextCollection::sectionHeader) + std::string(*section) + "}");
}

void extract(QTextDocument& control, std::string_view key, std::string_view file)
{
    collectionFile().write(file);
    const std::string collection = TextCollection::readRaw(collectionFile().path());
    FUZZ_CHECK(collection == file.substr(0, file.find('\0')));
    const std::string upper = upperCp1252(collection);
    FUZZ_CHECK(upper.size() == collection.size());

    const QString temporary = qtPath(temporaryFile().path());
    const QString keyText = fromCp1252(key);
    const std::string marker = SectionExtraction::upperMarker(control, keyText, temporary);
    if (key.find_first_of("[]") == std::string_view::npos) {
        FUZZ_CHECK(marker.starts_with('[') && marker.ends_with(']'));
        if (writtenAsItStands(key))
            FUZZ_CHECK(marker == upperCp1252("[" + std::string(key) + "]"));
    }
    checkCut(collection, upper, marker);

    // The document left behind holds what the control shows: loaded again, its lines survive.
    SectionExtraction::extract(control, collection, upper, keyText, temporary);
    const QStringList lines = linesOf(control);
    if (!lines.isEmpty()) // leading blank lines are gone: the first holds a code above 32
        FUZZ_CHECK(std::any_of(lines.front().cbegin(), lines.front().cend(),
                               [](QChar c) { return c.unicode() > 32; }));
    QTextDocument again;
    RichDocument::loadRtfFile(again, temporary);
    FUZZ_CHECK(linesOf(again) == lines);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // No fonts: the text does not depend on them, and fontconfig would keep memory per font.
    ::setenv("QT_QPA_PLATFORM", "minimal", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos)
        return 0;
    InputBudget budget(size, 512, 64 << 20);
    // A document of its own for each input, as memory kept from one to the next would count as a
    // leak of the next.
    QTextDocument control;
    extract(control, input.substr(0, lineEnd), input.substr(lineEnd + 1));
    // The section's pictures, in the control, in the document read back and on their way.
    budget.grant(4 * pictureBytes(control));
    return 0;
}
