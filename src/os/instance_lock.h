#pragma once

#include <string>

// The single-instance guard: a lock named system-wide for the user's session that lives
// exactly as long as the process, freed by the system however the process ends.
class InstanceLock {
public:
    enum class Outcome { Acquired, AlreadyExists, Unavailable };

    // Takes the lock of the given name; the lock is held until the process ends.
    static Outcome acquire(const std::string& name);
};
