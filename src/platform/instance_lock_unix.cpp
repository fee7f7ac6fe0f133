#include "instance_lock.h"

#include <QByteArray>
#include <QDir>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// $XDG_RUNTIME_DIR is private to the user; without it a 0700 folder of our own under the
// temp folder keeps another user from taking or faking the lock.
QByteArray lockFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat info {};
        if (::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid())
            return QByteArray(runtime);
    }
    const QByteArray folder =
        QDir::tempPath().toLocal8Bit() + "/quintaral-" + QByteArray::number(::getuid());
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
        return {};
    return folder;
}

} // namespace

InstanceLock::Outcome InstanceLock::acquire(const QString& name)
{
    const QByteArray folder = lockFolder();
    if (folder.isEmpty())
        return Outcome::Unavailable;
    const QByteArray path = folder + '/' + name.toLocal8Bit();
    // The descriptor is never closed: the kernel drops the lock when the process ends.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Outcome::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Outcome::Acquired;
    const int failure = errno;
    ::close(fd);
    return failure == EWOULDBLOCK ? Outcome::AlreadyExists : Outcome::Unavailable;
}
