#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

// For the tests of a file swapped for a link between a look and an open (Linux).

// Counts the opens of one file, or of the files in one folder, by the kernel's own account
// (inotify IN_OPEN), whoever opens them.
class OpenCounter {
public:
    explicit OpenCounter(const std::filesystem::path& file);
    ~OpenCounter();
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool watching() const { return watch_ >= 0; }
    // The opens since the last call; of a folder's, those of the entry named name alone.
    int opens(const std::string& name = {});

private:
    int watch_ = -1;
};

// On a thread of its own, replaces file again and again by a regular file of content and then
// by a symbolic link to target, each time by a rename (so the name never goes missing), until it
// is destroyed; file is the regular one at the end.
class LinkSwapper {
public:
    LinkSwapper(const std::filesystem::path& file, const std::filesystem::path& target,
                std::string content);
    ~LinkSwapper();
    LinkSwapper(const LinkSwapper&) = delete;
    LinkSwapper& operator=(const LinkSwapper&) = delete;

    int swaps() const { return swaps_; }

private:
    std::filesystem::path file_, target_;
    std::string content_;
    std::atomic<bool> done_ = false;
    std::atomic<int> swaps_ = 0;
    std::thread thread_;
};
