#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class SoundEngine;

// Plays one sound at a time on the system's audio server: every play cuts off the sound
// before it. A file that cannot be found or decoded plays the desktop's default sound instead,
// and with no audio server, or one that stops answering, nothing is heard: no call waits for the
// server longer than a short deadline. The audio back end is a module in the folder "modules"
// beside the program (media/module_load.h), loaded by the first sound; when it cannot be loaded,
// it says so once through the report it was given (the program's is the error box, which opens
// once the caller is done), and nothing plays. It decodes and feeds the server on a thread of its
// own, so that nothing the calling thread does interrupts a sound.
class SoundPlayer {
public:
    using Report = std::function<void(const QString& text)>;
    // Without a report, a back end that cannot be loaded is only a warning.
    explicit SoundPlayer(Report unavailable = {});
    // Stops the sound and ends the back end's thread.
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Returns once the sound before is cut off and the new one has started; it plays on while
    // the program goes on.
    void play(const QString& path);

    // Where the default sound is looked for, the first readable file winning; when none is,
    // a short tone of the program's own plays. The freedesktop sound theme's bell by default.
    void setDefaultSounds(const QStringList& paths) { defaultSounds_ = paths; }
    const QStringList& defaultSounds() const { return defaultSounds_; }

    // The audio server's output to play on, by its id; empty (the default) follows the
    // server's default output, as the program always does. Tests give each its own output.
    void setOutput(const QByteArray& id) { output_ = id; }

    // Bytes of the current sound handed to the audio server so far (0 with none).
    qint64 bytesHanded() const;
    // Whether the back end has been loaded.
    bool loaded() const { return engine_ != nullptr; }

private:
    // The back end, loaded on the first call; null when the module cannot be loaded.
    SoundEngine* engine();

    Report unavailable_;
    QStringList defaultSounds_;
    QByteArray output_;
    std::unique_ptr<SoundEngine> engine_;
    bool tried_ = false;
};
