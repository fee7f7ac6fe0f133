#include "instance_lock.h"

#include <windows.h>

InstanceLock::Outcome InstanceLock::acquire(const QString& name)
{
    // The handle is never closed: the system frees the mutex when the process ends.
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, name.toLocal8Bit().constData());
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return Outcome::AlreadyExists;
    return mutex ? Outcome::Acquired : Outcome::Unavailable;
}
