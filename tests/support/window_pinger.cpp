#include "tests/support/window_pinger.h"

#include <xcb/xcb.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Pings of the test carry numbers from here as their time stamp, far from the server times the
// window manager's own pings carry, so that only their answers are counted.
constexpr std::uint32_t numberBase = 0x51000000;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

bool takesPings(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols,
                xcb_atom_t ping)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (!reply)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    const bool takes = std::find(atoms, atoms + count, ping) != atoms + count;
    std::free(reply);
    return takes;
}

} // namespace

// The X connection is XCB's: an error (the window gone with its program) is an event to pass
// over, not the end of the test's process as with Xlib.
struct WindowPinger::X {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t protocols = 0;
    xcb_atom_t ping = 0;
};

WindowPinger::WindowPinger(unsigned long window, std::chrono::milliseconds interval)
    : window_(window)
{
    auto x = std::make_shared<X>();
    x->connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x->connection)) {
        xcb_disconnect(x->connection);
        return;
    }
    x->root = xcb_setup_roots_iterator(xcb_get_setup(x->connection)).data->root;
    x->protocols = atom(x->connection, "WM_PROTOCOLS");
    x->ping = atom(x->connection, "_NET_WM_PING");
    if (!takesPings(x->connection, xcb_window_t(window), x->protocols, x->ping)) {
        xcb_disconnect(x->connection);
        return;
    }
    // The answer goes to the root window, to whoever listens to its changes or its children's.
    const std::uint32_t events =
        XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x->connection, x->root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(x->connection);
    running_ = true;
    restart();
    thread_ = std::thread([this, x, interval] { run(*x, interval); });
}

WindowPinger::~WindowPinger()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void WindowPinger::run(const X& x, std::chrono::milliseconds interval)
{
    Clock::time_point next = Clock::now();
    while (!stop_) {
        const Clock::time_point now = Clock::now();
        if (now >= next) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.window = xcb_window_t(window_);
            event.type = x.protocols;
            event.format = 32;
            event.data.data32[0] = x.ping;
            event.data.data32[2] = xcb_window_t(window_);
            {
                std::lock_guard lock(mutex_);
                ++sent_;
                sentAt_[sent_ % ring] = now;
                if (sent_ == answeredUpTo_ + 1)
                    oldestWaiting_ = now;
                event.data.data32[1] = numberBase + std::uint32_t(sent_);
            }
            xcb_send_event(x.connection, 0, xcb_window_t(window_), XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&event));
            xcb_flush(x.connection);
            next = now + interval;
        }
        while (xcb_generic_event_t* event = xcb_poll_for_event(x.connection)) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            const bool answer = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                                message->window == x.root && message->type == x.protocols &&
                                message->data.data32[0] == x.ping &&
                                message->data.data32[2] == xcb_window_t(window_);
            const unsigned long number = message->data.data32[1] - numberBase;
            std::free(event);
            if (!answer)
                continue;
            const Clock::time_point at = Clock::now();
            std::lock_guard lock(mutex_);
            if (number <= answeredUpTo_ || number > sent_)
                continue;
            // Answers come in order: every ping up to this one has been answered now.
            const double waited =
                std::chrono::duration<double, std::milli>(at - oldestWaiting_).count();
            longest_ = std::max(longest_, waited);
            answers_ += long(number - answeredUpTo_);
            answeredUpTo_ = number;
            if (answeredUpTo_ < sent_)
                oldestWaiting_ = sentAt_[(answeredUpTo_ + 1) % ring];
        }
        if (xcb_connection_has_error(x.connection))
            break;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
        pollfd connection{xcb_get_file_descriptor(x.connection), POLLIN, 0};
        poll(&connection, 1, int(std::max<long>(wait.count(), 0)));
    }
    xcb_disconnect(x.connection);
}

double WindowPinger::longestUnanswered() const
{
    std::lock_guard lock(mutex_);
    double longest = longest_;
    if (answeredUpTo_ < sent_)
        longest = std::max(
            longest,
            std::chrono::duration<double, std::milli>(Clock::now() - oldestWaiting_).count());
    return longest;
}

long WindowPinger::answered() const
{
    std::lock_guard lock(mutex_);
    return answers_;
}

void WindowPinger::restart()
{
    std::lock_guard lock(mutex_);
    longest_ = 0;
    answers_ = 0;
    // A ping in flight is measured from now.
    oldestWaiting_ = Clock::now();
}

bool WindowPinger::waitForAnswers(long count, std::chrono::milliseconds limit) const
{
    const long target = answered() + count;
    const Clock::time_point deadline = Clock::now() + limit;
    while (answered() < target) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
