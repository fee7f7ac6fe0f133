#pragma once

#include <QString>
#include <string_view>

// The title's data folder. Relative paths from the program and the catalogue are resolved
// without regard to case, component by component, as the title expects of its file system.
class DataFolder {
public:
    DataFolder() = default;
    explicit DataFolder(const QString& root);

    // The folder "dados" beside the program file.
    static DataFolder besideProgram();

    const QString& root() const { return root_; }

    // relative: Windows-1252 bytes, "\" or "/" between components. Each component that exists
    // under any case is replaced by its name on disk; the first one that does not exist and
    // everything after it are kept as written, so opening the result fails. A path that is
    // absolute or climbs out of the folder ("..") gives the empty text: it names no file.
    QString resolve(std::string_view relative) const;

private:
    QString root_;
};
