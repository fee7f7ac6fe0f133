#include "os/instance_lock.h"

#include "os/private_folder.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#ifdef __linux__
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#endif

namespace {

#ifdef __linux__

// FNV-1a: a short, fixed form of a folder's name for the socket's.
std::uint64_t hashed(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// An abstract-namespace socket: it needs no folder and no file, so it can be had where the user
// has neither, and the kernel frees its name however the process ends. Its name is the lock's,
// the user's and that of the session's private folder where there is one, so that copies started
// for one user and session find each other. Anyone may bind any abstract name, so a name found
// taken counts as ours only when the process listening on it is this user's.
InstanceLock::Outcome socketLock(const std::string& name, const std::string& folder)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string id = name + '-' + std::to_string(::getuid()) + '-'
                           + std::to_string(folder.empty() ? 0 : hashed(folder));
    const size_t length = std::min(id.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, id.data(), length); // sun_path[0] = 0: abstract
    const auto size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
    const auto* where = reinterpret_cast<const sockaddr*>(&address);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return InstanceLock::Outcome::Unavailable;
    if (::bind(fd, where, size) == 0) {
        if (::listen(fd, 16) != 0) {
            ::close(fd);
            return InstanceLock::Outcome::Unavailable;
        }
        // The socket is never closed. Later copies connect to learn who holds it; their
        // connections are taken and dropped, so that the queue never fills.
        std::thread([fd] {
            for (;;) {
                const int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (peer >= 0)
                    ::close(peer);
                else if (errno != EINTR && errno != ECONNABORTED)
                    return;
            }
        }).detach();
        return InstanceLock::Outcome::Acquired;
    }
    const int failure = errno;
    ::close(fd);
    if (failure != EADDRINUSE)
        return InstanceLock::Outcome::Unavailable;

    // The holder may be between its bind and its listen: a few short tries.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (probe < 0)
            return InstanceLock::Outcome::Unavailable;
        if (::connect(probe, where, size) == 0) {
            ucred peer{};
            socklen_t peerSize = sizeof peer;
            const bool known = ::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) == 0;
            ::close(probe);
            return known && peer.uid == ::getuid() ? InstanceLock::Outcome::AlreadyExists
                                                   : InstanceLock::Outcome::Unavailable;
        }
        ::close(probe);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return // bound, but nobody listens: not a copy of ours
        InstanceLock::Outcome::Unavailable;
}

#endif

} // namespace

InstanceLock::Outcome InstanceLock::acquireInFolder(const std::string& name)
{
    // Another user can neither take nor fake the lock in a folder that is ours alone.
    const std::string folder = privateFolder();
    if (folder.empty())
        return Outcome::Unavailable;
    const std::string path = folder + '/' + name;
    // The descriptor is never closed: the kernel drops the lock when the process ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Outcome::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Outcome::Acquired;
    const int failure = errno;
    ::close(fd);
    return failure == EWOULDBLOCK ? Outcome::AlreadyExists : Outcome::Unavailable;
}

InstanceLock::Outcome InstanceLock::acquire(const std::string& name)
{
#ifdef __linux__
    // Where no socket can be had, or another user holds its name, the file decides.
    if (const Outcome outcome = socketLock(name, privateFolder()); outcome != Outcome::Unavailable)
        return outcome;
#endif
    return acquireInFolder(name);
}
