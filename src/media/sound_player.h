#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

class QAudioSink;
class SoundStream;

// Plays one sound at a time on the system's audio server: every play cuts off the sound
// before it. Nothing is reported: a file that cannot be found or decoded plays the desktop's
// default sound instead, and with no audio server nothing is heard.
class SoundPlayer : public QObject {
    Q_OBJECT

public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Returns at once; the sound plays on while the program goes on.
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

private:
    // Hands the sink as much of the sound as its buffer has room for; at the end, silence in
    // the room left, so that a sound shorter than the server's start threshold still starts.
    void feed();
    // Stops and frees the current sound, if any.
    void release();
    std::unique_ptr<SoundStream> defaultSound(const class QAudioDevice& device) const;

    QStringList defaultSounds_;
    QByteArray output_;
    std::unique_ptr<SoundStream> stream_;
    std::unique_ptr<QAudioSink> sink_;
    // Where the sink takes samples; the sink owns it and frees it when it stops or loses the
    // audio server.
    QPointer<QIODevice> input_;
    // Tops the sink's buffer up while the sound lasts.
    QTimer feedTimer_;
    QByteArray chunk_;
};
