#include "os/selection_hold.h"
#include "os/x_connection.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#include <cstring>
#include <vector>

namespace {

// Keeps the news of a lost selection (SelectionClear) from the clipboard while any hold lives.
// Used on the GUI thread only, where the X events are handled.
class ClearsHeld : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (holds == 0 || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_SELECTION_CLEAR)
            return false;
        held.push_back(*static_cast<const xcb_selection_clear_event_t*>(message));
        return true;
    }

    int holds = 0;
    std::vector<xcb_selection_clear_event_t> held;
};

ClearsHeld& clears()
{
    static ClearsHeld filter;
    return filter;
}

} // namespace

SelectionHold::SelectionHold()
{
    if (!qtXConnection())
        return;
    holding_ = true;
    if (clears().holds++ == 0)
        qGuiApp->installNativeEventFilter(&clears());
}

SelectionHold::~SelectionHold()
{
    if (!holding_ || --clears().holds > 0)
        return;
    qGuiApp->removeNativeEventFilter(&clears());
    xcb_connection_t* x = qtXConnection();
    // Told again through the server, after what is being served now, as it was told first.
    for (const xcb_selection_clear_event_t& clear : clears().held) {
        char event[32] = {}; // an X event's size, as the server takes it
        std::memcpy(event, &clear, sizeof clear);
        event[0] = XCB_SELECTION_CLEAR; // without the mark of an event sent by a client
        xcb_send_event(x, 0, clear.owner, XCB_EVENT_MASK_NO_EVENT, event);
    }
    clears().held.clear();
    xcb_flush(x);
}
