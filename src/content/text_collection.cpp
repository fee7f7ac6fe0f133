#include "content/text_collection.h"

#include "base/error.h"
#include "os/regular_file.h"

#include <algorithm>
#include <fstream>

namespace TextCollection {

namespace {

// The run time's text for a file that cannot be read, as the title's platform words it; what
// is no regular file cannot be opened as one.
std::string readErrorText(RegularFile::Problem problem)
{
    switch (problem) {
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

// The error's text is UTF-8; the narrow form of a Windows path could not hold every name.
std::string utf8Name(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

} // namespace

std::string readRaw(const std::filesystem::path& path)
{
    RegularFile file(path);
    std::string bytes;
    // Only the text up to the first NUL counts; the rest need not be read.
    if (!file.readAll(bytes, true))
        throw Error(readErrorText(file.problem()), errorKind(file.problem()));
    return bytes;
}

void writeRaw(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(bytes.data(), std::streamsize(bytes.size()));
    if (file)
        file.close();
    if (!file) {
        // A part of the bytes is no document: nothing stays behind (a full disk, for one).
        if (file.is_open())
            file.close();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw Error("Cannot create file " + utf8Name(path), Error::Kind::CannotCreate);
    }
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

std::optional<std::string_view> findSection(std::string_view collection, std::string_view upper,
                                            std::string_view upperMarker)
{
    if (upperMarker.empty())
        return std::nullopt;
    // One case-sensitive search of the upper-cased marker; the collection was upper-cased once.
    const size_t found = upper.find(upperMarker);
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
