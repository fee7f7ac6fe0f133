// Stands in for the program's start: the session bus warm-up first, then the program's kind of
// application object. Exits 2 when Qt complains of the thread it is made in (Qt takes the first
// thread that asks for its thread data as the main thread), and prints whether the session bus
// is connected.
#include "os/session_bus.h"

#include <QApplication>
#include <QDBusConnection>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {
bool complained = false;

void note(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (type != QtDebugMsg && type != QtInfoMsg && text.contains(QLatin1String("thread")))
        complained = true;
}
} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(note);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    SessionBusWarmUp sessionBus;
    // The helper is let ask Qt first, as it may on any start.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    QApplication app(argc, argv);
    sessionBus.finish();
    std::printf("%s\n", QDBusConnection::sessionBus().isConnected() ? "connected" : "no bus");
    return complained ? 2 : 0;
}
