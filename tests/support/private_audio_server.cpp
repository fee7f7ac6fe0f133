#include "tests/support/private_audio_server.h"

#include <QProcess>
#include <QProcessEnvironment>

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
    QProcess shell;
    // Kept off the session bus: the test script's own server holds the audio server's name there,
    // and a second server that cannot take it ends at once.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/quintaral-bus"));
    shell.setProcessEnvironment(environment);
    shell.start(QStringLiteral("bash"),
                {QStringLiteral("-c"), QString::fromLatin1(startCommand),
                 QStringLiteral(QUINTARAL_SOURCE_DIR "/scripts/servers.sh"), folder_.path()});
    if (!shell.waitForFinished(30000) || shell.exitCode() != 0)
        return;
    pid_ = shell.readAllStandardOutput().trimmed().toLongLong();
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
