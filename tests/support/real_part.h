#pragma once

#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// Whether the test script started the real part of that name ("display", "audio", "print",
// "wayland", ...): it lists them in QUINTARAL_REAL_PARTS. Free of Qt, for the tests of the
// layers that have none.
inline bool realPartStarted(const char* part)
{
    const char* parts = std::getenv("QUINTARAL_REAL_PARTS");
    std::istringstream words(parts ? parts : "");
    for (std::string word; words >> word;)
        if (word == part)
            return true;
    return false;
}

// A test whose real part is missing skips when run by hand; under the test script, which started
// that part, the part's absence fails the test, so that a part that never came up is no green.
#define SKIP_WITHOUT_PART(present, part)                                                         \
    if (present) {                                                                               \
    } else if (realPartStarted(part))                                                            \
        FAIL() << "the " << part << " part that the test script started cannot be reached";     \
    else                                                                                         \
        GTEST_SKIP() << "needs the " << part << " part that scripts/test.sh starts"

#ifndef _WIN32
#include <unistd.h>

// A file's mode binds every user but root, and the test script runs as root: it runs the tests
// that need no display a second time as a user without rights ("unprivileged" among its parts),
// where a test of an unreadable file asserts instead of skipping.
#define SKIP_UNLESS_UNPRIVILEGED() SKIP_WITHOUT_PART(::geteuid() != 0, "unprivileged")
#endif
