#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// A PulseAudio server of one test's own, started by the scripts' helper (scripts/servers.sh), for
// a test that stalls it: stopping the test script's shared server would hurt the tests beside it.
class PrivateAudioServer {
public:
    PrivateAudioServer();
    // Lets a stalled server go on, then ends it.
    ~PrivateAudioServer();
    PrivateAudioServer(const PrivateAudioServer&) = delete;
    PrivateAudioServer& operator=(const PrivateAudioServer&) = delete;

    bool running() const { return pid_ > 0; }
    // The server's address, for PULSE_SERVER.
    QString address() const;
    // Stops the server's process where it is (SIGSTOP): it keeps its connections and answers
    // nothing, as a hung server does.
    void stall();
    void resume();

private:
    QTemporaryDir folder_;
    qint64 pid_ = 0;
};
