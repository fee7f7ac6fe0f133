#include "os/regular_file.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Problem = RegularFile::Problem;

Problem openProblem(const fs::path& path, int error)
{
    switch (error) {
    case ENOENT: {
        struct stat folder {};
        const fs::path parent = path.parent_path();
        const bool there =
            ::stat(parent.empty() ? "." : parent.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
        return there ? Problem::NotFound : Problem::FolderNotFound;
    }
    case ENOTDIR:
        return Problem::FolderNotFound;
    case ENXIO: // a socket, or a device with nothing behind it
    case ENODEV:
        return Problem::NotRegular;
    default:
        return Problem::AccessDenied;
    }
}

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A folder whose files are opened beneath it: as given (the lexical form that paths built from it
// start with) and with its links followed (what an absolute link inside it may lead into).
struct Confinement {
    fs::path given;
    fs::path real;
};

std::mutex confinementsLock;
std::vector<Confinement> confinements;

// The parts of path after prefix when path starts with every part of prefix; false otherwise.
bool partsAfter(const fs::path& path, const fs::path& prefix, std::deque<std::string>& rest)
{
    auto at = path.begin();
    for (const fs::path& part : prefix) {
        if (part.empty())
            continue; // the end of a folder written with a trailing separator
        if (at == path.end() || *at != part)
            return false;
        ++at;
    }
    rest.clear();
    for (; at != path.end(); ++at)
        rest.push_back(at->native());
    return true;
}

// The confinement that path lies in (the innermost one), with path's parts below it.
bool confinementOf(const fs::path& path, Confinement& found, std::deque<std::string>& parts)
{
    const fs::path normal = path.lexically_normal();
    std::lock_guard lock(confinementsLock);
    size_t depth = 0;
    bool any = false;
    std::deque<std::string> rest;
    for (const Confinement& c : confinements) {
        const size_t d = size_t(std::distance(c.given.begin(), c.given.end()));
        if ((!any || d > depth) && partsAfter(normal, c.given, rest)) {
            found = c;
            parts = rest;
            depth = d;
            any = true;
        }
    }
    return any;
}

// Links followed on one path before it counts as a loop, as the kernel counts them.
constexpr int maxLinks = 40;

// Opens the regular file that parts name beneath folder, one component at a time and never
// through a link the kernel follows: each component is looked at as what it is (O_PATH with
// O_NOFOLLOW), a link is read and its target walked in its place, ".." goes back to the folder
// this walk came from and never above the confinement. Only a regular file is opened for reading,
// and only when the opened file is the one looked at, so a swap between the look and the open
// is seen and walked again. -1 with problem set when no such file can be opened.
int openBeneath(const Confinement& folder, std::deque<std::string> parts, Problem& problem)
{
    Descriptor root(::open(folder.given.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) {
        problem =
            errno == ENOENT || errno == ENOTDIR ? Problem::FolderNotFound : Problem::AccessDenied;
        return -1;
    }
    std::vector<Descriptor> folders; // below root, the walk's current folder last
    const auto current = [&] { return folders.empty() ? root.get() : folders.back().get(); };
    int links = 0;
    while (!parts.empty()) {
        const std::string name = std::move(parts.front());
        parts.pop_front();
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            if (folders.empty()) {
                problem = Problem::NotFound; // above the folder: no file of the title
                return -1;
            }
            folders.pop_back();
            continue;
        }
        Descriptor looked(::openat(current(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (looked.get() < 0) {
            const int error = errno;
            problem = error == ENOENT
                          ? (parts.empty() ? Problem::NotFound : Problem::FolderNotFound)
                      : error == ENOTDIR ? Problem::FolderNotFound
                                         : Problem::AccessDenied;
            return -1;
        }
        struct stat info {};
        if (::fstat(looked.get(), &info) != 0) {
            problem = Problem::AccessDenied;
            return -1;
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > maxLinks) {
                problem = Problem::NotFound;
                return -1;
            }
            std::string target(PATH_MAX, '\0');
            const ssize_t length = ::readlinkat(looked.get(), "", target.data(), target.size());
            if (length <= 0 || size_t(length) >= target.size()) {
                problem = Problem::NotFound;
                return -1;
            }
            target.resize(size_t(length));
            const fs::path to(target);
            std::deque<std::string> inside;
            if (to.is_absolute()) {
                // Only where it leads inside the folder, walked from the folder itself.
                if (!partsAfter(to.lexically_normal(), folder.real, inside)) {
                    problem = Problem::NotFound;
                    return -1;
                }
                folders.clear();
            } else {
                for (const fs::path& part : to)
                    inside.push_back(part.native());
            }
            parts.insert(parts.begin(), inside.begin(), inside.end());
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            if (parts.empty()) {
                problem = Problem::NotRegular;
                return -1;
            }
            folders.push_back(std::move(looked));
            continue;
        }
        if (!parts.empty()) {
            problem = Problem::FolderNotFound;
            return -1;
        }
        if (!S_ISREG(info.st_mode)) {
            problem = Problem::NotRegular;
            return -1;
        }
        // Opened without following a link and without blocking, then compared with what was
        // looked at: a swap in between is walked again, so each swap costs a bounded step.
        const int fd = ::openat(current(), name.c_str(),
                                O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
        struct stat opened {};
        if (fd >= 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == info.st_dev
            && opened.st_ino == info.st_ino)
            return fd;
        if (fd >= 0) {
            ::close(fd);
        } else if (errno != ELOOP && errno != ENOENT && errno != ENXIO) {
            problem = Problem::AccessDenied;
            return -1;
        }
        if (++links > maxLinks) {
            problem = Problem::NotFound;
            return -1;
        }
        parts.push_front(name);
    }
    problem = Problem::NotRegular; // the folder itself
    return -1;
}

} // namespace

void RegularFile::confineTo(const fs::path& folder)
{
    std::error_code error;
    Confinement confinement{folder.lexically_normal(), fs::weakly_canonical(folder, error)};
    if (error)
        confinement.real = confinement.given;
    std::lock_guard lock(confinementsLock);
    for (const Confinement& c : confinements)
        if (c.given == confinement.given && c.real == confinement.real)
            return;
    confinements.push_back(std::move(confinement));
}

RegularFile::RegularFile(const fs::path& path, std::uint64_t limit) : limit_(limit)
{
    open(path);
    if (problem_ == Problem::None && stamp_.size > limit_)
        problem_ = Problem::TooLarge; // refused before a byte is read
}

void RegularFile::open(const fs::path& path)
{
    if (path.empty()) {
        problem_ = Problem::NotFound;
        return;
    }
    Confinement folder;
    std::deque<std::string> parts;
    if (confinementOf(path, folder, parts)) {
        descriptor_ = openBeneath(folder, std::move(parts), problem_);
        if (descriptor_ < 0)
            return;
    } else {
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
        // Without blocking, and checked again on what was opened: the name may have been given
        // to a pipe in between.
        descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor_ < 0) {
            problem_ = openProblem(path, errno);
            return;
        }
    }
    struct stat info {};
    if (::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem_ = Problem::NotRegular;
        return;
    }
    stamp_ = {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::uint64_t(info.st_size),
              std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

int RegularFile::releaseDescriptor()
{
    if (!isOpen())
        return -1;
    problem_ = Problem::ReadFailed;
    return std::exchange(descriptor_, -1);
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
