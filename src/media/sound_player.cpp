#include "sound_player.h"

#include "sound_stream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QStandardPaths>

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent)
{
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        defaultSounds_ << folder + QStringLiteral("/sounds/freedesktop/stereo/bell.oga");
}

SoundPlayer::~SoundPlayer()
{
    release();
}

void SoundPlayer::play(const QString& path)
{
    // The sound before stops whatever follows.
    release();
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!output_.isEmpty())
        for (const QAudioDevice& output : QMediaDevices::audioOutputs())
            if (output.id() == output_)
                device = output;
    if (device.isNull())
        return;
    std::unique_ptr<SoundStream> stream = SoundStream::openFile(path, device);
    if (!stream)
        stream = defaultSound(device);
    if (!stream)
        return;
    auto sink = std::make_unique<QAudioSink>(device, stream->format());
    // Room for a busy moment of the one thread that feeds it; a cut-off drops it all the same.
    sink->setBufferSize(stream->format().bytesForDuration(300'000));
    // A sound that a handler run during the release started is cut off in turn.
    release();
    sink_ = std::move(sink);
    stream_ = std::move(stream);
    sink_->start(stream_.get());
}

void SoundPlayer::release()
{
    // Qt's sink handles pending events as it goes; taken out first, nothing reaches a sound
    // half gone. Stopped before it is deleted, its last queued feed finds it stopped instead of
    // writing to a stream that is no more.
    std::unique_ptr<QAudioSink> sink = std::move(sink_);
    std::unique_ptr<SoundStream> stream = std::move(stream_);
    if (sink)
        sink->stop();
}

std::unique_ptr<SoundStream> SoundPlayer::defaultSound(const QAudioDevice& device) const
{
    for (const QString& path : defaultSounds_)
        if (auto stream = SoundStream::openFile(path, device))
            return stream;
    return SoundStream::tone(device);
}

qint64 SoundPlayer::bytesHanded() const
{
    return stream_ ? stream_->bytesRead() : 0;
}
