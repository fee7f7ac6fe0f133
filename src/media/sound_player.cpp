#include "media/sound_player.h"

#include "media/sound_stream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>

namespace {

// Room for a busy moment of the one thread that feeds the sink; a cut-off drops it all the same.
constexpr qint64 bufferMicroseconds = 300'000;
// How often the buffer is topped up: well inside its length, so that a handler holding the thread
// for up to a quarter of a second goes unheard.
constexpr int feedMilliseconds = 50;

} // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent), feedTimer_(this)
{
    feedTimer_.setInterval(feedMilliseconds);
    connect(&feedTimer_, &QTimer::timeout, this, &SoundPlayer::feed);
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
    sink->setBufferSize(stream->format().bytesForDuration(bufferMicroseconds));
    // A sound that a handler run during the release started is cut off in turn.
    release();
    sink_ = std::move(sink);
    stream_ = std::move(stream);
    // Pushed, not pulled: a sink that pulls reads its first samples only on its own timer's first
    // tick, 20 ms after the start. Here the first buffer goes to the server before play returns.
    input_ = sink_->start();
    feed();
    if (input_)
        feedTimer_.start();
}

void SoundPlayer::feed()
{
    if (!sink_ || !input_) {
        feedTimer_.stop();
        return;
    }
    // The server takes whole frames only.
    const qint64 frameBytes = stream_->format().bytesPerFrame();
    const qint64 room = sink_->bytesFree() / frameBytes * frameBytes;
    if (room <= 0)
        return;
    chunk_.resize(room);
    qint64 bytes = std::max<qint64>(stream_->read(chunk_.data(), room), 0);
    if (stream_->atEnd()) {
        std::memset(chunk_.data() + bytes, 0, std::size_t(room - bytes));
        bytes = room;
        feedTimer_.stop();
    }
    input_->write(chunk_.constData(), bytes);
}

void SoundPlayer::release()
{
    // Qt's sink handles pending events while it is freed; taken out first, neither the feed nor
    // a handler reaches a sound half gone.
    feedTimer_.stop();
    input_ = nullptr;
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
