#pragma once

#include <QByteArrayList>
#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

// Whether the test script started the real part of that name ("display", "audio", "print",
// "wayland"):
// it lists them in QUINTARAL_REAL_PARTS.
inline bool realPartStarted(const char* part)
{
    return qgetenv("QUINTARAL_REAL_PARTS").split(' ').contains(QByteArray(part));
}

// A test whose real part is missing skips when run by hand; under the test script, which started
// that part, the part's absence fails the test, so that a part that never came up is no green.
#define SKIP_WITHOUT_PART(present, part)                                                         \
    if (present) {                                                                               \
    } else if (realPartStarted(part))                                                            \
        FAIL() << "the " << part << " part that the test script started cannot be reached";     \
    else                                                                                         \
        GTEST_SKIP() << "needs the " << part << " part that scripts/test.sh starts"
