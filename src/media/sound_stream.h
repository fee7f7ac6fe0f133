#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

struct sf_private_tag;
class QAudioDevice;

// The samples of one sound, decoded by libsndfile only as they are read, in the format the
// audio device was offered: nothing is decoded before the audio sink asks for it.
class SoundStream : public QIODevice {
    Q_OBJECT

public:
    ~SoundStream() override;

    // The sound file at path (any format libsndfile reads), in a format device takes; null when
    // it is no regular file, libsndfile cannot read it or the device takes none of our formats.
    static std::unique_ptr<SoundStream> openFile(const QString& path, const QAudioDevice& device);
    // Whether the output takes a format: the device's own answer, or a stand-in where there is no
    // device (the fuzz target decodes without an audio server).
    using FormatCheck = std::function<bool(const QAudioFormat&)>;
    static std::unique_ptr<SoundStream> openFile(const QString& path, const FormatCheck& takes);
    // Whether openFile takes the file as far as the file goes: a regular file that libsndfile
    // reads. No audio device is asked, so a title can be checked on a machine without one.
    static bool decodes(const QString& path);
    // A short tone made by the program, for when there is no sound to play.
    static std::unique_ptr<SoundStream> tone(const QAudioDevice& device);

    const QAudioFormat& format() const { return format_; }
    // How much of the sound has been handed on so far.
    qint64 bytesRead() const { return bytesRead_; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    SoundStream() = default;
    // Takes the decoder and chooses the format; false when the output takes none.
    bool start(sf_private_tag* file, const FormatCheck& takes);

    struct Memory;
    std::unique_ptr<Memory> memory_;
    sf_private_tag* file_ = nullptr;
    QAudioFormat format_;
    qint64 framesLeft_ = 0;
    qint64 bytesRead_ = 0;
};
