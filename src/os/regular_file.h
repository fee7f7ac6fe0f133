#pragma once

#include "base/error.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>

// A title's file opened for reading, only when it is a regular file. Whether it is one is found
// without blocking: a named pipe opened for reading waits for its writer and a device may never
// end, so neither is opened as data; a folder or a socket is refused the same way. A file larger
// than its kind may be is refused from its size, before anything is read.
//
// A path inside a folder given to confineTo is opened beneath that folder, component by
// component, and what is read is what was opened there: a name swapped for a link to an outside
// file after a check cannot make the open reach outside (on Windows, where making a link needs a
// right of its own, paths are opened as given).
class RegularFile {
public:
    enum class Problem {
        None,
        NotFound,       // nothing of that name
        FolderNotFound, // a folder on the way is missing
        AccessDenied,   // the system refuses to open it
        NotRegular,     // a folder, named pipe, device or socket
        ReadFailed,     // opened, but a read failed
        TooLarge,       // larger than the limit of its kind
    };

    // For a file that is read a piece at a time as it is used, never whole (a sound that
    // streams): no size refuses it.
    static constexpr std::uint64_t noLimit = std::numeric_limits<std::uint64_t>::max();

    // limit: the most bytes a file of this kind may hold (FileLimits), or noLimit.
    RegularFile(const std::filesystem::path& path, std::uint64_t limit);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return problem_ == Problem::None; }
    Problem problem() const { return problem_; }

    // What tells a file's content unchanged since an earlier open, for a reader that keeps a copy:
    // the file it is, its size and its last modification, as the system gives them at the open.
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t file = 0;
        std::uint64_t size = 0;
        std::int64_t modified = 0; // nanoseconds since 1970
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const { return stamp_; }

    // From now on, paths inside folder are opened beneath it; links inside it that stay inside are
    // followed, one that leads out makes the file a missing one. The folder itself may be a link.
    // For the whole process: the program and the checker each read one data folder.
    static void confineTo(const std::filesystem::path& folder);

    // Gives up the open file as a C run-time descriptor (read, lseek), for a reader that takes
    // one (libsndfile): the caller owns it from then on and closes it. -1 when the file is not
    // open. The object is no longer open after it (nothing is read through it); its stamp stays
    // that of the open.
    int releaseDescriptor();

    // Appends the rest of the file to bytes (a std::string or a QByteArray); with toFirstNul,
    // only what comes before its first NUL, and the rest is not read. False when a read fails.
    template <class Bytes> bool readAll(Bytes& bytes, bool toFirstNul = false);
    // Appends to bytes what one read gives of the next most bytes (fewer near the end, none at
    // it), for a reader that looks at the start of a file before it takes the rest; what it takes
    // counts against the limit with the rest. False when a read fails or passes the limit.
    template <class Bytes> bool readSome(Bytes& bytes, std::size_t most);

private:
    // Up to capacity bytes into to; 0 at the end of the file, -1 when the read fails.
    std::ptrdiff_t read(char* to, std::size_t capacity);
    void open(const std::filesystem::path& path);
    Problem problem_ = Problem::None;
    Stamp stamp_;
    std::uint64_t limit_;
    // Bytes read so far, by either read.
    std::uint64_t taken_ = 0;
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
    case RegularFile::Problem::TooLarge:
        return Error::Kind::Damaged;
    default:
        return Error::Kind::Other;
    }
}

template <class Bytes> bool RegularFile::readAll(Bytes& bytes, bool toFirstNul)
{
    if (!isOpen())
        return false;
    // Read straight into the container: the size at the open first, then in chunks while the
    // file goes on (it may have grown since), never past the limit.
    constexpr std::size_t chunk = std::size_t(1) << 16;
    const auto origin = std::size_t(bytes.size());
    std::size_t room = std::size_t(stamp_.size) + 1;
    const std::uint64_t before = taken_;
    for (;;) {
        const auto start = std::size_t(bytes.size());
        taken_ = before + (start - origin);
        if (taken_ > limit_) {
            bytes.resize(decltype(bytes.size())(origin));
            problem_ = Problem::TooLarge;
            return false;
        }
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
            if (const auto* nul =
                    static_cast<const char*>(std::memchr(from, 0, std::size_t(got)))) {
                bytes.resize(decltype(bytes.size())(start + std::size_t(nul - from)));
                return true;
            }
        }
        if (got == 0)
            return true;
        room = chunk;
    }
}

template <class Bytes> bool RegularFile::readSome(Bytes& bytes, std::size_t most)
{
    if (!isOpen())
        return false;
    const auto start = std::size_t(bytes.size());
    bytes.resize(decltype(bytes.size())(start + most));
    const std::ptrdiff_t got = read(bytes.data() + start, most);
    bytes.resize(decltype(bytes.size())(start + std::size_t(got > 0 ? got : 0)));
    if (got < 0) {
        problem_ = Problem::ReadFailed;
        return false;
    }
    taken_ += std::uint64_t(got);
    if (taken_ > limit_) {
        bytes.resize(decltype(bytes.size())(start));
        problem_ = Problem::TooLarge;
        return false;
    }
    return true;
}
