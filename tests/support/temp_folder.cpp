#include "tests/support/temp_folder.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path fromUtf8(std::string_view utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end())).make_preferred();
}

} // namespace

TempFolder::TempFolder()
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path temp = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = temp / ("quintaral-test-" + std::to_string(random()));
        if (fs::create_directory(candidate)) {
            parent_ = candidate;
            fs::create_directory(path());
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary data folder");
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(parent_, ignored);
}

fs::path TempFolder::path() const
{
    return parent_ / "dados";
}

fs::path TempFolder::filePath(std::string_view relative) const
{
    return path() / fromUtf8(relative);
}

void TempFolder::writeFile(std::string_view relative, std::string_view bytes) const
{
    const fs::path target = filePath(relative);
    fs::create_directories(target.parent_path());
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    if (!file.flush())
        throw std::runtime_error("cannot write " + target.string());
}

void TempFolder::makeFolder(std::string_view relative) const
{
    fs::create_directories(filePath(relative));
}
