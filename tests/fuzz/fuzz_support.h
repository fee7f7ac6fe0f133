#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// What the fuzz targets share: a scratch file for the readers that take a path, a check that
// stops the run, so libFuzzer keeps the input that broke a rule, and the budget of one input.

// Fails the input when cond is false, also in a build without asserts.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);          \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// What one input may cost, checked when it has been read: the most heap memory in use at once
// beyond what was in use before (counted by the sanitizer's allocation hooks), and the time,
// each at most a fixed part and a part per byte of input, plus what a stated limit grants it
// (grant(): the pictures a document may decode, say). A reader whose work or memory grows
// faster than its input fails here on a large input long before it exhausts the machine.
class InputBudget {
public:
    InputBudget(std::size_t inputBytes, std::size_t bytesPerByte, std::size_t fixedBytes);
    ~InputBudget();
    InputBudget(const InputBudget&) = delete;
    InputBudget& operator=(const InputBudget&) = delete;

    // More memory and time allowed for what a reader's own limit lets it take.
    void grant(std::size_t bytes) { granted_ += bytes; }

private:
    std::size_t inputBytes_;
    std::size_t bytesPerByte_;
    std::size_t fixedBytes_;
    std::size_t granted_ = 0;
    long long startBytes_;
    double startSeconds_;
};

class QTextDocument;
// The bytes of the pictures a document holds: what the RTF reader's budget of pixels let it
// decode.
std::size_t pictureBytes(const QTextDocument& document);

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
