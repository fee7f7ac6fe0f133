#pragma once

#include <thread>

// The desktop session's message bus, connected on a thread of its own while the program makes
// its display connection. The screen reader bridge that the first window's controls wake asks
// for the same connection: without this, the main thread would wait for it before the first
// frame. Where the system has no session bus (the generic form), nothing is started.
class SessionBusWarmUp {
public:
    SessionBusWarmUp();
    // Waits for the attempt to end; it has, once the bridge has had its connection.
    ~SessionBusWarmUp() { finish(); }
    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

    void finish()
    {
        if (connecting_.joinable())
            connecting_.join();
    }

private:
    std::thread connecting_;
};
