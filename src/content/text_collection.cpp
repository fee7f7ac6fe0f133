#include "content/text_collection.h"

#include "base/error.h"
#include "base/file_limits.h"
#include "os/regular_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace TextCollection {

namespace {

// The run time's text for a file that cannot be read, as the title's platform words it; what
// is no regular file cannot be opened as one.
std::string readErrorText(RegularFile::Problem problem)
{
    switch (problem) {
    case RegularFile::Problem::TooLarge:
        return "Out of memory"; // what reading it whole would come to
    case RegularFile::Problem::NotFound:
        return "File not found";
    case RegularFile::Problem::FolderNotFound:
        return "Path not found";
    case RegularFile::Problem::ReadFailed:
        return "Disk read error";
    default:
        return "File access denied";
    }
}

} // namespace

std::string readRaw(const std::filesystem::path& path)
{
    RegularFile file(path, FileLimits::textCollection);
    std::string bytes;
    // Only the text up to the first NUL counts; the rest need not be read.
    if (!file.readAll(bytes, true))
        throw Error(readErrorText(file.problem()), errorKind(file.problem()));
    return bytes;
}

std::string_view markerForm(std::string_view rtf)
{
    const size_t open = rtf.find('[');
    if (open == std::string_view::npos)
        return {};
    const size_t close = rtf.find(']', open);
    return rtf.substr(open,
                      close == std::string_view::npos ? std::string_view::npos : close - open + 1);
}

size_t findMarker(std::string_view upper, std::string_view upperMarker, size_t from)
{
    // Knuth-Morris-Pratt: a marker of thousands of "[" in a text of millions would cost a plain
    // search their product. While nothing of the marker is matched, the library's byte search
    // runs to the next candidate.
    const size_t m = upperMarker.size();
    if (m == 0)
        return from <= upper.size() ? from : std::string_view::npos;
    std::vector<size_t> fallback(m, 0);
    for (size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && upperMarker[i] != upperMarker[k])
            k = fallback[k - 1];
        if (upperMarker[i] == upperMarker[k])
            ++k;
        fallback[i] = k;
    }
    size_t k = 0;
    for (size_t i = from; i < upper.size(); ++i) {
        if (k == 0) {
            const void* next = std::memchr(upper.data() + i, upperMarker[0], upper.size() - i);
            if (!next)
                return std::string_view::npos;
            i = size_t(static_cast<const char*>(next) - upper.data());
        }
        while (k > 0 && upper[i] != upperMarker[k])
            k = fallback[k - 1];
        if (upper[i] == upperMarker[k])
            ++k;
        if (k == m)
            return i + 1 - m;
    }
    return std::string_view::npos;
}

std::optional<std::string_view> findSection(std::string_view collection, std::string_view upper,
                                            std::string_view upperMarker)
{
    if (upperMarker.empty())
        return std::nullopt;
    // One case-sensitive search of the upper-cased marker; the collection was upper-cased once.
    const size_t found = findMarker(upper, upperMarker);
    if (found == std::string_view::npos)
        return std::nullopt;
    const size_t start = found + upperMarker.size();
    std::string_view section = collection.substr(std::min(start, collection.size()));
    return section.substr(0, section.find('['));
}

std::string wrapSection(std::string_view section)
{
    std::string document;
    document.reserve(sectionHeader.size() + section.size() + 1);
    document.append(sectionHeader).append(section).append(1, '}');
    return document;
}

} // namespace TextCollection
