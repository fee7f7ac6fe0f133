#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

// The title's data folder. Relative paths from the program and the catalogue are resolved
// without regard to case, component by component, as the title expects of its file system.
class DataFolder {
public:
    DataFolder() = default;
    // Separators become the system's own ("\" on Windows), so paths built here read as usual.
    // From then on the process opens the files under root beneath it (RegularFile::confineTo).
    explicit DataFolder(std::filesystem::path root);

    // The folder "dados" in programFolder, the folder of the running program file, its name
    // found without regard to case as resolve() finds a component.
    static DataFolder besideProgram(const std::filesystem::path& programFolder);

    const std::filesystem::path& root() const { return root_; }

    // relative: Windows-1252 bytes, "\" or "/" between components. Each component that exists
    // under any case is replaced by its name on disk (an exact match wins, else the first match
    // in name order); the first one that does not exist and everything after it are kept as
    // written, so opening the result fails. Empty and "." components are skipped; a path with
    // no other component names the folder itself. A path that is absolute ("/", "\", "C:"),
    // climbs out of the folder (a ".." component, or one that Windows would read as "." or
    // "..", such as "..." or ". ."), names one of Windows' devices (CON, NUL, COM1, ... with
    // any extension), holds a NUL byte, or a folder without a root gives the empty path: it
    // names no file. So does a path that leads out of the folder through a link, once the
    // links on it are followed; links that stay inside are followed as usual.
    std::filesystem::path resolve(std::string_view relative) const;

    // The components of relative that resolve() looks up, in order: the parts between "\" and
    // "/", without the empty and "." ones. Nothing is checked or looked up.
    static std::vector<std::string_view> components(std::string_view relative);

private:
    std::filesystem::path root_;
};
