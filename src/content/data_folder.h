#pragma once

#include <QString>
#include <string_view>

// The title's data folder. Relative paths from the program and the catalogue are resolved
// without regard to case, component by component, as the title expects of its file system.
class DataFolder {
public:
    DataFolder() = default;
    explicit DataFolder(const QString& root);

    // The folder "dados" in programFolder, by default the folder of the running program file.
    static DataFolder besideProgram(const QString& programFolder = QString());

    const QString& root() const { return root_; }

    // relative: Windows-1252 bytes, "\" or "/" between components. Each component that exists
    // under any case is replaced by its name on disk (an exact match wins, else the first match
    // in name order); the first one that does not exist and everything after it are kept as
    // written, so opening the result fails. Empty and "." components are skipped; a path with
    // no other component names the folder itself. A path that is absolute ("/", "\", "C:"),
    // climbs out of the folder (a ".." component, or one that Windows would read as "." or
    // "..", such as "..." or ". ."), holds a NUL byte, or a folder without a root gives the
    // empty text: it names no file.
    QString resolve(std::string_view relative) const;

private:
    QString root_;
};
