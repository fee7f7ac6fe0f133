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

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::play(const QString& path)
{
    // The sound before stops whatever follows.
    sink_.reset();
    stream_.reset();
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
    stream_ = std::move(stream);
    sink_ = std::make_unique<QAudioSink>(device, stream_->format());
    // Room for a busy moment of the one thread that feeds it; a cut-off drops it all the same.
    sink_->setBufferSize(stream_->format().bytesForDuration(300'000));
    sink_->start(stream_.get());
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
