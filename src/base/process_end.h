#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define QUINTARAL_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUINTARAL_LEAK_CHECK 1
#endif
#endif
#ifdef QUINTARAL_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

// Ends the process without the destructors of static objects. Among them is Qt's PulseAudio
// engine, which drops its connection to the audio server without taking its own lock: news from
// the server at that moment aborts the process. None of them has anything left to write. A build
// with AddressSanitizer checks for leaks first, as a normal return would, and fails on one.
[[noreturn]] inline void endProcess(int status)
{
    std::fflush(nullptr);
#ifdef QUINTARAL_LEAK_CHECK
    if (__lsan_do_recoverable_leak_check() != 0)
        status = 23;
#endif
    std::_Exit(status);
}
