#include "content/data_folder.h"

#include "base/ascii.h"
#include "base/cp1252.h"
#include "os/regular_file.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// Whether a name exists as written says nothing about its case there.
constexpr bool caseBlindFileSystem = true;
#else
constexpr bool caseBlindFileSystem = false;
#endif

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Windows drops trailing dots and spaces of a component, so "...", ". ." or ".. " would name
// the folder itself or its parent there; such a component is refused like "..".
bool climbsOrIsDotLike(std::string_view component)
{
    if (component.empty() || component == ".")
        return false;
    if (component == "..")
        return true;
    const size_t kept = component.find_last_not_of(". ");
    return kept == std::string_view::npos;
}

// CON, NUL, COM1 and the like name a device in every folder on Windows, whatever follows the
// first dot; opening one could wait for the console.
bool namesDevice(std::string_view component)
{
    std::string_view base = component.substr(0, component.find('.'));
    const size_t kept = base.find_last_not_of(' ');
    base = kept == std::string_view::npos ? std::string_view() : base.substr(0, kept + 1);
    const std::string name = upperCp1252(base);
    if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL")
        return true;
    return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT"))
           && name[3] >= '1' && name[3] <= '9';
}

// The name in folder that equals name without regard to case: the name itself when it exists
// as written, else the first match in name order (code-point order, independent of locale).
// The empty path when none does.
fs::path findEntry(const fs::path& folder, const std::u16string& name)
{
    std::error_code error;
    if (!caseBlindFileSystem) {
        fs::path asWritten = folder;
        asWritten += fs::path::preferred_separator;
        asWritten += fs::path(name);
        if (fs::exists(asWritten, error))
            return fs::path(name);
    }
    const std::u16string wanted = foldCp1252(name);
    std::u16string best;
    bool found = false;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::u16string entry;
        try {
            entry = it->path().filename().u16string();
        } catch (const std::exception&) {
            continue; // not in the system's encoding: equal to no name of the code page
        }
        if (entry == name)
            return fs::path(name);
        if (foldCp1252(entry) == wanted && (!found || entry < best)) {
            best = std::move(entry);
            found = true;
        }
    }
    return found ? fs::path(best) : fs::path();
}

// Whether path, once every link on it is followed, still lies inside root, itself with its links
// followed (the data folder may be a link to where the title is installed). A link that leads
// out of the folder, a loop of links, or a link to nothing (which could lead anywhere once its
// target appears) fails.
bool staysInside(const fs::path& root, const fs::path& path)
{
    std::error_code error;
    const fs::path realRoot = fs::weakly_canonical(root, error);
    if (error)
        return false;
    const fs::path real = fs::weakly_canonical(path, error);
    if (error)
        return false;
    // Every link that exists was followed; one still standing in the rest leads to nothing.
    for (fs::path p = real; p.has_relative_path(); p = p.parent_path())
        if (fs::is_symlink(fs::symlink_status(p, error)))
            return false;
    auto inside = real.begin();
    for (const fs::path& part : realRoot) {
        if (part.empty())
            continue; // the end of a root written with a trailing separator
        if (inside == real.end() || *inside != part)
            return false;
        ++inside;
    }
    return true;
}

// Appended as text: a component such as "1:2.jpg" must not turn into a root of its own.
void append(fs::path& path, const fs::path& component)
{
    path += fs::path::preferred_separator;
    path += component;
}

} // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root))
{
    root_.make_preferred();
    // What resolve() checks by name is decided again on what is opened: a name swapped for a
    // link in between cannot make a read reach outside.
    RegularFile::confineTo(root_);
}

DataFolder DataFolder::besideProgram(const fs::path& programFolder)
{
    // The folder's own name is found by the rule of the names inside it ("Dados" is "dados").
    const fs::path found = findEntry(programFolder, u"dados");
    return DataFolder(programFolder / (found.empty() ? fs::path("dados") : found));
}

std::vector<std::string_view> DataFolder::components(std::string_view relative)
{
    std::vector<std::string_view> components;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = start;
        while (end < relative.size() && !isSeparator(relative[end]))
            ++end;
        const std::string_view component = relative.substr(start, end - start);
        if (!component.empty() && component != ".")
            components.push_back(component);
        start = end + 1;
    }
    return components;
}

fs::path DataFolder::resolve(std::string_view relative) const
{
    if (root_.empty())
        return {};
    if (relative.find('\0') != std::string_view::npos)
        return {};
    if (!relative.empty() && isSeparator(relative.front()))
        return {}; // "\x", "/x", "\\server\share"
    if (relative.size() >= 2 && Ascii::isLetter(relative[0]) && relative[1] == ':')
        return {}; // a drive: "C:\x" and also "C:x", relative to that drive's folder

    const std::vector<std::string_view> components = DataFolder::components(relative);
    for (const std::string_view component : components)
        if (climbsOrIsDotLike(component) || namesDevice(component))
            return {};

    fs::path path = root_;
    for (size_t i = 0; i < components.size(); ++i) {
        const std::u16string name = utf16FromCp1252(components[i]);
        const fs::path onDisk = findEntry(path, name);
        if (onDisk.empty()) {
            // The rest stays as written: it exists under no case, so opening it fails.
            for (size_t j = i; j < components.size(); ++j)
                append(path, fs::path(utf16FromCp1252(components[j])));
            break;
        }
        append(path, onDisk);
    }
    return staysInside(root_, path) ? path : fs::path();
}
