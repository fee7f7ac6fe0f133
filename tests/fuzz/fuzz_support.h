#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// What the fuzz targets share: a scratch file for the readers that take a path, and a check
// that stops the run, so libFuzzer keeps the input that broke a rule.

// Fails the input when cond is false, also in a build without asserts.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);          \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// One file in a private folder of its own, rewritten for every input and removed at exit.
class ScratchFile {
public:
    explicit ScratchFile(const char* name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quintaral-fuzz-XXXXXX");
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern;
        path_ = (folder_ / name).string();
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }
    const std::filesystem::path& folder() const { return folder_; }

    void write(std::string_view bytes) const
    {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (!file)
            std::abort();
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        if (std::fclose(file) != 0 || !written)
            std::abort();
    }

private:
    std::filesystem::path folder_;
    std::string path_;
};
