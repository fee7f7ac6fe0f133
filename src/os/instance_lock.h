#pragma once

#include <string>

// The single-instance guard: a lock named system-wide for the user's session that lives
// exactly as long as the process, freed by the system however the process ends.
class InstanceLock {
public:
    enum class Outcome { Acquired, AlreadyExists, Unavailable };

    // Takes the lock of the given name; the lock is held until the process ends. On Linux it is
    // an abstract-namespace socket, which needs no folder, so it is had even without a private
    // folder; the lock file in the private folder stands in where no such socket can be had.
    static Outcome acquire(const std::string& name);
#ifndef _WIN32
    // The lock file alone: Unavailable when no private folder can be had.
    static Outcome acquireInFolder(const std::string& name);
#endif
};
