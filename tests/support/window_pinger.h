#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

// An X client of the test's own that asks a window, as the window manager does, whether its
// program still answers: a _NET_WM_PING every few milliseconds, on a connection and a thread of
// its own, and the time each takes to come back. A program whose GUI thread is held answers
// nothing until it is free again, which is what a desktop calls "not responding".
class WindowPinger {
public:
    explicit WindowPinger(unsigned long window,
                          std::chrono::milliseconds interval = std::chrono::milliseconds(10));
    // Stops pinging.
    ~WindowPinger();
    WindowPinger(const WindowPinger&) = delete;
    WindowPinger& operator=(const WindowPinger&) = delete;

    // Whether the display was reached and the window takes pings (lists _NET_WM_PING).
    bool running() const { return running_; }
    // The longest time, in milliseconds, that a ping has waited for its answer since the start
    // or the last restart, the one waiting now included.
    double longestUnanswered() const;
    // Pings answered since the start or the last restart.
    long answered() const;
    // Forgets what was measured, and measures again from now.
    void restart();
    // Waits until at least count more pings have been answered; whether they were in time.
    bool waitForAnswers(long count, std::chrono::milliseconds limit) const;

private:
    using Clock = std::chrono::steady_clock;
    struct X;
    void run(const X& x, std::chrono::milliseconds interval);

    unsigned long window_;
    bool running_ = false;
    std::atomic<bool> stop_ = false;
    std::thread thread_;

    mutable std::mutex mutex_;
    // Guarded by mutex_: the oldest ping not yet answered (none when equal to the last
    // answered), and what was measured.
    unsigned long sent_ = 0;
    unsigned long answeredUpTo_ = 0;
    Clock::time_point oldestWaiting_;
    double longest_ = 0;
    long answers_ = 0;
    // The send time of each ping in flight, by its number, a ring as long as any wait measured.
    static constexpr unsigned long ring = 1 << 16;
    Clock::time_point sentAt_[ring];
};
