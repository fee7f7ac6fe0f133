#pragma once

#include "check/finding.h"

#include <string_view>
#include <vector>

class DataFolder;

// How many pictures and sounds a check opened, for its summary.
struct CheckedFiles {
    size_t pictures = 0;
    size_t sounds = 0;
};

// The files a title names, opened through the readers the program opens them with: the data
// folder's resolution without regard to case, the JPEG decoder and the sound player's decoder.
class FileCheck {
public:
    // Pictures larger than this are slow to fit, though they decode.
    static constexpr long long slowPixels = 24'000'000;
    // The pixels a run decodes in full, all pictures together, about two seconds of decoding
    // (four pictures at the pixel limit, over a hundred of a real title's size, the sample's
    // all): past it a picture's header alone is checked.
    static constexpr long long decodePixelBudget = 400'000'000;

    FileCheck(const DataFolder& folder, std::vector<Finding>& findings, CheckedFiles& checked);

    // The file folder + "\" + name. at says where the title names it (file, line, section,
    // key); each finding starts from it. written: name was written by the title's maker (a
    // catalogue value), so a match only in another letter case is a finding; a name from a
    // folder listing is the one on disk.
    void picture(const Finding& at, std::string_view folder, std::string_view name, bool written);
    void sound(const Finding& at, std::string_view folder, std::string_view name, bool written);

private:
    enum class Kind { Picture, Sound };
    void check(Kind kind, const Finding& at, std::string_view folder, std::string_view name,
               bool written);
    void add(const Finding& at, const char* kind, const QString& message);

    // Pixels decoded in full so far by this run: one title is checked per process.
    static inline long long decodedPixels_ = 0;
    const DataFolder& folder_;
    std::vector<Finding>& findings_;
    CheckedFiles& checked_;
};
