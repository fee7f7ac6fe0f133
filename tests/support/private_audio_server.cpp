#include "tests/support/private_audio_server.h"

#include "tests/support/spawn.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <sys/types.h>
#include <thread>

namespace {

// The server outlives the shell that starts it: the shell prints its process id and ends.
const char startCommand[] = R"(. "$0" && start_audio_server "$1" >/dev/null 2>&1 &&
    pactl info >/dev/null 2>&1 && echo "$audio_server")";

} // namespace

PrivateAudioServer::PrivateAudioServer()
{
    if (!folder_.isValid())
        return;
    // Kept off the session bus: the test script's own server holds the audio server's name there,
    // and a second server that cannot take it ends at once.
    const QString pidFile = folder_.filePath(QStringLiteral("pid"));
    const pid_t shell =
        spawn(QStringLiteral("env"),
              {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/quintaral-bus"),
               QStringLiteral("bash"), QStringLiteral("-c"), QString::fromLatin1(startCommand),
               QStringLiteral(QUINTARAL_SOURCE_DIR "/scripts/servers.sh"), folder_.path()},
              pidFile);
    if (shell < 0 || !finished(shell, 30000))
        return;
    QFile file(pidFile);
    if (file.open(QIODevice::ReadOnly))
        pid_ = file.readAll().trimmed().toLongLong();
}

PrivateAudioServer::~PrivateAudioServer()
{
    if (!running())
        return;
    resume();
    ::kill(pid_t(pid_), SIGTERM);
    // No child of this process: waited for by its id, so that its folder goes after it.
    for (int i = 0; i < 100 && ::kill(pid_t(pid_), 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

QString PrivateAudioServer::address() const
{
    return QStringLiteral("unix:") + folder_.path() + QStringLiteral("/pulse/native");
}

void PrivateAudioServer::stall()
{
    ::kill(pid_t(pid_), SIGSTOP);
}

void PrivateAudioServer::resume()
{
    ::kill(pid_t(pid_), SIGCONT);
}
