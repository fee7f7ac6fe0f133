#pragma once

#include <filesystem>
#include <string_view>

// A data folder made by a test and removed with it; needs no Qt, so it serves every build.
// Relative names are UTF-8 with "/" between components.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder itself, "dados" in parent(): a program placed in parent() finds it.
    std::filesystem::path path() const;
    const std::filesystem::path& parent() const { return parent_; }
    std::filesystem::path filePath(std::string_view relative) const;

    // Writes bytes as they are, making the folders on the way.
    void writeFile(std::string_view relative, std::string_view bytes) const;
    void makeFolder(std::string_view relative) const;

private:
    std::filesystem::path parent_;
};
