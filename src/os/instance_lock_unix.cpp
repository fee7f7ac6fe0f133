#include "os/instance_lock.h"

#include "os/private_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::Outcome InstanceLock::acquire(const std::string& name)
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
