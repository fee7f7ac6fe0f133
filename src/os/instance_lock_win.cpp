#include "os/instance_lock.h"

#include <windows.h>

InstanceLock::Outcome InstanceLock::acquire(const std::string& name)
{
    // Default security, not owned. The handle is never closed: the system frees the mutex when
    // the process ends. The last error is read at once, before any other call can change it.
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return Outcome::AlreadyExists;
    return mutex ? Outcome::Acquired : Outcome::Unavailable;
}
