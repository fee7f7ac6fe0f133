#include "os/regular_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace {

RegularFile::Problem openProblem(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return RegularFile::Problem::NotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return RegularFile::Problem::FolderNotFound;
    default:
        return RegularFile::Problem::AccessDenied;
    }
}

// A file time (hundreds of nanoseconds since 1601) as nanoseconds since 1970, the clock the
// readers compare a stamp with; times before 1970 stay negative.
std::int64_t fromFileTime(std::uint64_t fileTime)
{
    constexpr std::int64_t from1601To1970 = 116'444'736'000'000'000;
    return (std::int64_t(fileTime) - from1601To1970) * 100;
}

} // namespace

// Making a link needs a right of its own on Windows; paths are opened as given.
void RegularFile::confineTo(const std::filesystem::path&) {}

RegularFile::RegularFile(const std::filesystem::path& path, std::uint64_t limit) : limit_(limit)
{
    open(path);
    if (problem_ == Problem::None && stamp_.size > limit_)
        problem_ = Problem::TooLarge; // refused before a byte is read
}

void RegularFile::open(const std::filesystem::path& path)
{
    if (path.empty()) {
        problem_ = Problem::NotFound;
        return;
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        problem_ = openProblem(GetLastError());
        return;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        problem_ = Problem::NotRegular;
        return;
    }
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        problem_ = openProblem(GetLastError());
        return;
    }
    handle_ = handle;
    // A pipe or a console device behind the name is no data of a title.
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)) {
        problem_ = Problem::NotRegular;
        return;
    }
    const auto join = [](DWORD high, DWORD low) {
        return (std::uint64_t(high) << 32) | std::uint64_t(low);
    };
    stamp_ = {info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
              join(info.nFileSizeHigh, info.nFileSizeLow),
              fromFileTime(
                  join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime))};
}

int RegularFile::releaseDescriptor()
{
    if (!isOpen())
        return -1;
    // The descriptor owns the handle from now on: closing it closes the handle.
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle_), _O_RDONLY | _O_BINARY);
    if (descriptor < 0)
        return -1;
    handle_ = nullptr;
    problem_ = Problem::ReadFailed;
    return descriptor;
}

RegularFile::~RegularFile()
{
    if (handle_)
        CloseHandle(static_cast<HANDLE>(handle_));
}

std::ptrdiff_t RegularFile::read(char* to, std::size_t capacity)
{
    const DWORD wanted = capacity > 0x40000000 ? DWORD(0x40000000) : DWORD(capacity);
    DWORD got = 0;
    if (!ReadFile(static_cast<HANDLE>(handle_), to, wanted, &got, nullptr))
        return -1;
    return std::ptrdiff_t(got);
}
