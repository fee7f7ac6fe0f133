#pragma once

#include "media/sound_engine.h"

#include <QThread>

class SoundFeeder;

// The sound module's engine: the sound is decoded and handed to the audio server on a thread of
// its own, where the audio sink lives; the calls come from one other thread, the program's.
// That thread waits for the feeding one only up to a short deadline: an audio server that
// accepts the connection and then stalls holds the audio layer without a limit. Past the
// deadline sound is given up for the run, and every later call returns at once.
class SoundThread final : public SoundEngine {
public:
    SoundThread();
    // Cuts off the sound, frees the audio objects on their thread, then joins it; a thread that
    // does not answer within a deadline is left running instead, so that the end is bounded.
    ~SoundThread() override;

    void play(std::unique_ptr<RegularFile> sound, const QStringList& defaultSounds,
              const QByteArray& output) override;
    qint64 bytesHanded() const override;

private:
    // Owned, unless it hangs at the end (see the destructor).
    QThread* thread_;
    // Lives on thread_, which frees it as it ends.
    SoundFeeder* feeder_;
    // The feeding thread missed a deadline: no sound for the rest of the run.
    bool stalled_ = false;
};
