#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// The catalogue reader: a profile (INI) file read with the Windows profile-file rules.
// Every read consults the file; no copy of its content is kept. No operation fails.
class Catalog {
public:
    // Remembers the path; reads nothing and checks nothing.
    void OpenCatalog(const QString& path);

    // The value of key in section (both without regard to case), or def when either is absent.
    std::string ReadCatalogValue(std::string_view section, std::string_view key,
                                 std::string_view def) const;

    // The values of word + 1, word + 2, ... up to the first empty or absent one.
    std::vector<std::string> ReadNumberedList(std::string_view section,
                                              std::string_view word) const;

    // Adds the key=value lines of the section to lines, one per distinct key.
    void ReadSectionLines(std::string_view section, std::vector<std::string>& lines) const;

private:
    QString path_;
};
