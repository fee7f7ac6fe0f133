#include "os/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFile::Problem openProblem(const std::filesystem::path& path, int error)
{
    switch (error) {
    case ENOENT: {
        struct stat folder {};
        const std::filesystem::path parent = path.parent_path();
        const bool there = ::stat(parent.empty() ? "." : parent.c_str(), &folder) == 0
                           && S_ISDIR(folder.st_mode);
        return there ? RegularFile::Problem::NotFound : RegularFile::Problem::FolderNotFound;
    }
    case ENOTDIR:
        return RegularFile::Problem::FolderNotFound;
    case ENXIO: // a socket, or a device with nothing behind it
    case ENODEV:
        return RegularFile::Problem::NotRegular;
    default:
        return RegularFile::Problem::AccessDenied;
    }
}

} // namespace

RegularFile::RegularFile(const std::filesystem::path& path)
{
    if (path.empty()) {
        problem_ = Problem::NotFound;
        return;
    }
    // Nothing but a regular file is opened at all: opening a device can act on it.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        problem_ = openProblem(path, errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        problem_ = Problem::NotRegular;
        return;
    }
    // Without blocking, and checked again on what was opened: the name may have been given to
    // a pipe in between.
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0) {
        problem_ = openProblem(path, errno);
        return;
    }
    if (::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem_ = Problem::NotRegular;
        return;
    }
    sizeHint_ = std::size_t(info.st_size);
}

RegularFile::~RegularFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::ptrdiff_t RegularFile::read(char* to, std::size_t capacity)
{
    for (;;) {
        const ssize_t got = ::read(descriptor_, to, capacity);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}
