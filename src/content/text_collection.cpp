#include "text_collection.h"

#include "error.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>

namespace TextCollection {

namespace {

// The run time's texts for the input/output errors a read can meet.
std::string ioErrorText(int code)
{
    switch (code) {
    case ENOENT:
        return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
        return "Path not found";
    case EACCES:
    case EPERM:
    case EISDIR:
        return "File access denied";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        return "Disk read error";
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

std::string readRaw(const std::string& path)
{
    errno = 0;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw Error(ioErrorText(errno));
    std::string bytes;
    char chunk[1 << 16];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        // Only the text up to the first NUL counts; the rest need not be read.
        const char* end = chunk + got;
        const char* nul = std::find(static_cast<const char*>(chunk), end, '\0');
        bytes.append(chunk, size_t(nul - chunk));
        if (nul != end)
            break;
        if (got < sizeof chunk) {
            if (std::ferror(file.get()))
                throw Error(ioErrorText(errno == 0 ? EIO : errno));
            break;
        }
    }
    return bytes;
}

void writeRaw(const std::string& path, std::string_view bytes)
{
    File file(std::fopen(path.c_str(), "wb"));
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    if (file)
        written = std::fclose(file.release()) == 0 && written;
    if (!written)
        throw Error("Cannot create file " + path);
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
    const auto found =
        std::search(upper.begin(), upper.end(),
                    std::boyer_moore_horspool_searcher(upperMarker.begin(), upperMarker.end()));
    if (found == upper.end())
        return std::nullopt;
    const size_t start = size_t(found - upper.begin()) + upperMarker.size();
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
