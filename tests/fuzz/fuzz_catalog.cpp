// The catalogue reader on any file, and the data folder on every file name it yields.
#include "content/catalog.h"
#include "content/data_folder.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

const ScratchFile& catalogFile()
{
    static const ScratchFile file("quintaral.ini");
    return file;
}

// The names the input itself offers: each "[...]" a section, each text before a "=" a key.
// Only a few of each, so that one input stays quick whatever its length.
struct Names {
    std::vector<std::string_view> sections;
    std::vector<std::string_view> keys;
};

Names namesIn(std::string_view text)
{
    constexpr size_t most = 4;
    Names names;
    size_t start = 0;
    while (start < text.size() && (names.sections.size() < most || names.keys.size() < most)) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const size_t open = line.find('[');
        const size_t close = line.rfind(']');
        if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
            if (names.sections.size() < most)
                names.sections.push_back(line.substr(open + 1, close - open - 1));
        } else if (const size_t eq = line.find('='); eq != std::string_view::npos) {
            if (names.keys.size() < most)
                names.keys.push_back(line.substr(0, eq));
        }
    }
    return names;
}

// A key without its trailing digits: the word of a numbered list.
std::string_view wordOf(std::string_view key)
{
    const size_t last = key.find_last_not_of("0123456789");
    return last == std::string_view::npos ? std::string_view() : key.substr(0, last + 1);
}

void checkValue(const std::string& value)
{
    FUZZ_CHECK(value.size() <= Catalog::maxValueLength);
}

// A file name from the catalogue names a file inside the data folder, or none.
void checkResolved(const DataFolder& folder, const std::string& name)
{
    const std::string path = folder.resolve(name).string();
    const std::string root = folder.root().string();
    FUZZ_CHECK(path.empty() || path == root || path.starts_with(root + '/'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const InputBudget budget(size, 16, 4 << 20);
    const ScratchFile& file = catalogFile();
    file.write(text);

    Catalog catalog;
    catalog.OpenCatalog(file.path());
    const DataFolder folder(file.folder());

    Names names = namesIn(text);
    names.sections.push_back("estados"); // the section every title has
    names.keys.push_back("");
    for (const std::string_view section : names.sections) {
        for (const std::string_view key : names.keys) {
            const std::string value = catalog.ReadCatalogValue(section, key, "  default  ");
            checkValue(value);
            checkResolved(folder, value);
            const std::vector<std::string> list = catalog.ReadNumberedList(section, wordOf(key));
            for (const std::string& item : list) {
                FUZZ_CHECK(!item.empty());
                checkValue(item);
            }
        }
        // Lines already there are replaced, removed or kept; new ones are appended.
        std::vector<std::string> lines{"1=before", "no equals sign", "=", "x=y"};
        catalog.ReadSectionLines(section, lines);
        size_t room = 0;
        for (const std::string& line : lines)
            room += line.size();
        FUZZ_CHECK(room <= size + 64);
    }
    return 0;
}
