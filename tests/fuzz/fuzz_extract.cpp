// Section cutting on any text collection and key: the input is the key, a line end, and the
// collection file.
#include "cp1252.h"
#include "fuzz_support.h"
#include "text_collection.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const ScratchFile& collectionFile()
{
    static const ScratchFile file("quintaral.rtf");
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos)
        return 0;
    const std::string_view key = input.substr(0, lineEnd);
    const std::string_view file = input.substr(lineEnd + 1);

    collectionFile().write(file);
    const std::string collection = TextCollection::readRaw(collectionFile().path());
    FUZZ_CHECK(collection == file.substr(0, file.find('\0')));
    const std::string upper = upperCp1252(collection);
    FUZZ_CHECK(upper.size() == collection.size());

    const std::string marker = "[" + std::string(key) + "]";
    const std::string upperMarker = upperCp1252(TextCollection::markerForm(marker));
    const auto section = TextCollection::findSection(collection, upper, upperMarker);
    const size_t at = upperMarker.empty() ? std::string::npos : upper.find(upperMarker);
    if (!section) {
        FUZZ_CHECK(at == std::string::npos);
        return 0;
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
    return 0;
}
