#include "tests/support/link_swap.h"

#include <fstream>

#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;

OpenCounter::OpenCounter(const fs::path& file) : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (watch_ >= 0 && ::inotify_add_watch(watch_, file.c_str(), IN_OPEN) < 0) {
        ::close(watch_);
        watch_ = -1;
    }
}

OpenCounter::~OpenCounter()
{
    if (watch_ >= 0)
        ::close(watch_);
}

int OpenCounter::opens(const std::string& name)
{
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(watch_, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            opens += (event->mask & IN_OPEN) != 0
                     && (name.empty() || (event->len > 0 && name == event->name));
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    return opens;
}

LinkSwapper::LinkSwapper(const fs::path& file, const fs::path& target, std::string content)
    : file_(file), target_(target), content_(std::move(content))
{
    thread_ = std::thread([this] {
        const fs::path real = file_.string() + ".real.tmp";
        const fs::path linked = file_.string() + ".link.tmp";
        std::error_code ignored;
        while (!done_) {
            fs::create_symlink(target_, linked, ignored);
            fs::rename(linked, file_, ignored);
            std::ofstream(real, std::ios::binary) << content_;
            fs::rename(real, file_, ignored);
            ++swaps_;
        }
    });
}

LinkSwapper::~LinkSwapper()
{
    done_ = true;
    thread_.join();
}
