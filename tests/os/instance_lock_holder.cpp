// Starts as the program does as far as the single-instance guard goes: takes the lock (by
// default the program's own name) and, when another copy holds it, ends at once with status 0.
// A copy that has the lock says so on its standard output and holds it until it is killed.
#include "os/instance_lock.h"

#include <cstdio>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

int main(int argc, char** argv)
{
    const char* name = argc > 1 ? argv[1] : "QuintaralOrvani2k";
    switch (InstanceLock::acquire(name)) {
    case InstanceLock::Outcome::AlreadyExists:
        std::puts("already exists");
        return 0;
    case InstanceLock::Outcome::Unavailable:
        std::puts("unavailable");
        return 2;
    case InstanceLock::Outcome::Acquired:
        break;
    }
    std::puts("acquired");
    std::fflush(stdout);
#ifdef _WIN32
    Sleep(INFINITE);
#else
    for (;;)
        ::pause();
#endif
    return 1;
}
