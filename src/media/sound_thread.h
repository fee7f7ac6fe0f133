#pragma once

#include "media/sound_engine.h"

#include <QThread>

class SoundFeeder;

// The sound module's engine: the sound is decoded and handed to the audio server on a thread of
// its own, where the audio sink lives; the calls come from one other thread, the program's.
class SoundThread final : public SoundEngine {
public:
    SoundThread();
    // Cuts off the sound, frees the audio objects on their thread, then joins it.
    ~SoundThread() override;

    void play(const QString& path, const QStringList& defaultSounds,
              const QByteArray& output) override;
    qint64 bytesHanded() const override;

private:
    QThread thread_;
    // Lives on thread_, which frees it as it ends.
    SoundFeeder* feeder_;
};
