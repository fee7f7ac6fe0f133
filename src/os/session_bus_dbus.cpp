#include "os/session_bus.h"

#include <QDBusConnection>
#include <QThread>

SessionBusWarmUp::SessionBusWarmUp()
{
    // Qt takes the first thread that asks for its own thread data as the main thread: that has
    // to be this one, before the helper asks.
    (void)QThread::currentThread();
    connecting_ = std::thread([] { (void)QDBusConnection::sessionBus(); });
}
