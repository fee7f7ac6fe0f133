// The extraction of a section on any text collection and key (Windows-1252 bytes): the input
// is the key, a line end, and the collection file. The steps are the extraction's own, through
// the rich-text control, with its documents kept in memory instead of the temporary file.
#include "cp1252.h"
#include "cp1252_qt.h"
#include "fuzz_support.h"
#include "rich_text.h"
#include "text_collection.h"

#include <QApplication>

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

// Printable ASCII without the characters RTF escapes: the writer leaves such a key as it is.
bool writtenAsItStands(std::string_view key)
{
    for (const char c : key)
        if (c < ' ' || c > '~' || c == '\\' || c == '{' || c == '}')
            return false;
    return true;
}

bool isBlank(const QString& line)
{
    for (const QChar c : line)
        if (c.unicode() > 32)
            return false;
    return true;
}

QStringList linesOf(const RichText& text)
{
    QStringList lines;
    for (int i = 0; i < text.lineCount(); ++i)
        lines.append(text.line(i));
    return lines;
}

void extract(RichText& control, std::string_view key, std::string_view file)
{
    collectionFile().write(file);
    const std::string collection = TextCollection::readRaw(collectionFile().path());
    FUZZ_CHECK(collection == file.substr(0, file.find('\0')));
    const std::string upper = upperCp1252(collection);
    FUZZ_CHECK(upper.size() == collection.size());

    // The marker as the control writes it. A key without "[" and "]" keeps its form whole.
    const std::string marker = "[" + std::string(key) + "]";
    control.clear();
    control.appendLine(fromCp1252(marker));
    const QByteArray markerRtf = control.rtf();
    const std::string_view form =
        TextCollection::markerForm({markerRtf.constData(), size_t(markerRtf.size())});
    if (key.find_first_of("[]") == std::string_view::npos) {
        FUZZ_CHECK(form.starts_with('[') && form.ends_with(']'));
        if (writtenAsItStands(key))
            FUZZ_CHECK(form == marker);
    }
    const std::string upperMarker = upperCp1252(form);
    const auto section = TextCollection::findSection(collection, upper, upperMarker);
    const size_t at = upperMarker.empty() ? std::string::npos : upper.find(upperMarker);
    if (!section) {
        FUZZ_CHECK(at == std::string::npos);
        // A key without a section gives an empty document.
        control.loadRtf(QByteArray::fromStdString(TextCollection::wrapSection({})));
        FUZZ_CHECK(control.lineCount() == 0);
        return;
    }
    // The section starts right after the marker's first occurrence and stops at the next "[".
    FUZZ_CHECK(at != std::string::npos);
    const size_t start = at + upperMarker.size();
    FUZZ_CHECK(section->data() == collection.data() + start);
    const size_t next = collection.find('[', start);
    FUZZ_CHECK(section->size() == (next == std::string::npos ? collection.size() : next) - start);

    const std::string document = TextCollection::wrapSection(*section);
    FUZZ_CHECK(document
               == std::string(TextCollection::sectionHeader) + std::string(*section) + "}");

    // Loaded, without its leading blank lines, saved and loaded again: the lines survive.
    control.loadRtf(QByteArray::fromStdString(document));
    while (control.lineCount() > 0 && isBlank(control.line(0))) {
        const int before = control.lineCount();
        control.deleteLine(0);
        FUZZ_CHECK(control.lineCount() == before - 1);
    }
    const QStringList lines = linesOf(control);
    control.loadRtf(control.rtf());
    FUZZ_CHECK(linesOf(control) == lines);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // No fonts: the text does not depend on them, and fontconfig would keep memory per font.
    ::setenv("QT_QPA_PLATFORM", "minimal", 1);
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos)
        return 0;
    // A control of its own for each input, as memory kept from one to the next would count as a
    // leak of the next.
    RichText control;
    control.setWordWrap(false);
    extract(control, input.substr(0, lineEnd), input.substr(lineEnd + 1));
    return 0;
}
