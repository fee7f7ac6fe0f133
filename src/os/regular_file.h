#pragma once

#include "base/error.h"

#include <cstddef>
#include <cstring>
#include <filesystem>

// A title's file opened for reading, only when it is a regular file. Whether it is one is found
// without blocking: a named pipe opened for reading waits for its writer and a device may never
// end, so neither is opened as data; a folder or a socket is refused the same way.
class RegularFile {
public:
    enum class Problem {
        None,
        NotFound,       // nothing of that name
        FolderNotFound, // a folder on the way is missing
        AccessDenied,   // the system refuses to open it
        NotRegular,     // a folder, named pipe, device or socket
        ReadFailed,     // opened, but a read failed
    };

    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return problem_ == Problem::None; }
    Problem problem() const { return problem_; }

    // Appends the rest of the file to bytes (a std::string or a QByteArray); with toFirstNul,
    // only what comes before its first NUL, and the rest is not read. False when a read fails.
    template <class Bytes> bool readAll(Bytes& bytes, bool toFirstNul = false);

private:
    // Up to capacity bytes into to; 0 at the end of the file, -1 when the read fails.
    std::ptrdiff_t read(char* to, std::size_t capacity);
    Problem problem_ = Problem::None;
    std::size_t sizeHint_ = 0; // the size at the open: the first read asks for that much
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int descriptor_ = -1;
#endif
};

// The kind of Error that reports problem.
constexpr Error::Kind errorKind(RegularFile::Problem problem)
{
    switch (problem) {
    case RegularFile::Problem::NotFound:
        return Error::Kind::NotFound;
    case RegularFile::Problem::FolderNotFound:
        return Error::Kind::FolderNotFound;
    case RegularFile::Problem::AccessDenied:
        return Error::Kind::AccessDenied;
    case RegularFile::Problem::NotRegular:
    case RegularFile::Problem::ReadFailed:
        return Error::Kind::Unreadable;
    default:
        return Error::Kind::Other;
    }
}

template <class Bytes> bool RegularFile::readAll(Bytes& bytes, bool toFirstNul)
{
    if (!isOpen())
        return false;
    // Read straight into the container: the size at the open first, then in chunks while the
    // file goes on (it may have grown since).
    constexpr std::size_t chunk = std::size_t(1) << 16;
    std::size_t room = sizeHint_ + 1;
    for (;;) {
        const auto start = std::size_t(bytes.size());
        bytes.resize(decltype(bytes.size())(start + room));
        const std::ptrdiff_t got = read(bytes.data() + start, room);
        if (got < 0) {
            bytes.resize(decltype(bytes.size())(start));
            problem_ = Problem::ReadFailed;
            return false;
        }
        bytes.resize(decltype(bytes.size())(start + std::size_t(got)));
        if (toFirstNul) {
            const char* from = bytes.data() + start;
            if (const auto* nul = static_cast<const char*>(std::memchr(from, 0, std::size_t(got)))) {
                bytes.resize(decltype(bytes.size())(start + std::size_t(nul - from)));
                return true;
            }
        }
        if (got == 0)
            return true;
        room = chunk;
    }
}
