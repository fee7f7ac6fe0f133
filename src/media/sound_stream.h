#pragma once

#include "os/regular_file.h"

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

    // Which files are taken: a title's sounds are WAV files only (RIFF, RIFX, RF64 or Wave64);
    // the desktop's default sound may be in any format libsndfile reads.
    enum class Containers { Wav, Any };

    // The sound file in a format device takes, read from the open file, which it takes over (a
    // title's sound, opened beneath its data folder as every file of the title). Null when it is
    // not open, not of the containers taken, libsndfile cannot read it, its header tells a size
    // that its bytes cannot hold, or the device takes none of our formats.
    static std::unique_ptr<SoundStream> openFile(RegularFile& sound, const QAudioDevice& device,
                                                 Containers containers = Containers::Wav);
    // The same for the file at path, opened here (media/sound_file.h).
    static std::unique_ptr<SoundStream> openFile(const QString& path, const QAudioDevice& device,
                                                 Containers containers = Containers::Wav);
    // Whether the output takes a format: the device's own answer, or a stand-in where there is no
    // device (the fuzz target decodes without an audio server).
    using FormatCheck = std::function<bool(const QAudioFormat&)>;
    static std::unique_ptr<SoundStream> openFile(RegularFile& sound, const FormatCheck& takes,
                                                 Containers containers = Containers::Wav);
    static std::unique_ptr<SoundStream> openFile(const QString& path, const FormatCheck& takes,
                                                 Containers containers = Containers::Wav);
    // Whether openFile takes the file (a title's sound) as far as the file goes. No audio device
    // is asked, so a title can be checked on a machine without one.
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
