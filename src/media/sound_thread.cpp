#include "media/sound_thread.h"

#include "media/sound_stream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// The sink's buffer: the feeding thread has nothing else to do, so a short one serves.
constexpr qint64 bufferMicroseconds = 300'000;
// How often the buffer is topped up: well inside its length.
constexpr int feedMilliseconds = 50;

// What the program's thread asks of the feeding one.
struct Request {
    QString path;
    QStringList defaultSounds;
    // Null: nothing to play on; the sound before stops all the same.
    QAudioDevice device;
};

} // namespace

// Owns the sound and its sink on the feeding thread. The program's thread hands it requests
// under its mutex and waits for each to be served; everything else of it is the feeding
// thread's alone.
class SoundFeeder : public QObject {
public:
    SoundFeeder() : feedTimer_(this)
    {
        feedTimer_.setInterval(feedMilliseconds);
        connect(&feedTimer_, &QTimer::timeout, this, [this] { feed(); });
    }

    // From the program's thread: replaces the sound with the request's, or with nothing; returns
    // once that is done.
    void ask(std::optional<Request> request)
    {
        std::unique_lock lock(mutex_);
        pending_ = std::move(request);
        const quint64 ticket = ++asked_;
        QMetaObject::invokeMethod(this, &SoundFeeder::serve, Qt::QueuedConnection);
        served_.wait(lock, [&] { return done_ >= ticket; });
    }

    qint64 bytesHanded() const { return handed_.load(); }

private:
    // On the feeding thread: serves the latest request.
    void serve()
    {
        std::optional<Request> request;
        quint64 ticket = 0;
        {
            std::lock_guard lock(mutex_);
            ticket = asked_;
            if (ticket == done_)
                return;
            request = std::exchange(pending_, std::nullopt);
        }
        release();
        if (request)
            start(*request);
        {
            std::lock_guard lock(mutex_);
            done_ = ticket;
        }
        served_.notify_all();
    }

    void start(const Request& request)
    {
        if (request.device.isNull())
            return;
        std::unique_ptr<SoundStream> stream = SoundStream::openFile(request.path, request.device);
        if (!stream)
            stream = defaultSound(request);
        if (!stream)
            return;
        auto sink = std::make_unique<QAudioSink>(request.device, stream->format());
        sink->setBufferSize(stream->format().bytesForDuration(bufferMicroseconds));
        sink_ = std::move(sink);
        stream_ = std::move(stream);
        // Pushed, not pulled: a sink that pulls reads its first samples only on its own timer's
        // first tick, 20 ms after the start. Here the first buffer goes to the server at once.
        input_ = sink_->start();
        feed();
        if (input_)
            feedTimer_.start();
    }

    // Hands the sink as much of the sound as its buffer has room for; at the end, silence in
    // the room left, so that a sound shorter than the server's start threshold still starts.
    void feed()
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
        handed_ = stream_->bytesRead();
        if (stream_->atEnd()) {
            std::memset(chunk_.data() + bytes, 0, std::size_t(room - bytes));
            bytes = room;
            feedTimer_.stop();
        }
        input_->write(chunk_.constData(), bytes);
    }

    // Stops and frees the current sound, if any: what the server still holds of it is dropped.
    void release()
    {
        // Qt's sink handles pending events while it is freed; taken out first, neither the feed
        // nor a request reaches a sound half gone.
        feedTimer_.stop();
        input_ = nullptr;
        handed_ = 0;
        std::unique_ptr<QAudioSink> sink = std::move(sink_);
        std::unique_ptr<SoundStream> stream = std::move(stream_);
        if (sink)
            sink->stop();
    }

    std::unique_ptr<SoundStream> defaultSound(const Request& request) const
    {
        for (const QString& path : request.defaultSounds)
            if (auto stream =
                    SoundStream::openFile(path, request.device, SoundStream::Containers::Any))
                return stream;
        return SoundStream::tone(request.device);
    }

    std::mutex mutex_;
    std::condition_variable served_;
    std::optional<Request> pending_;
    quint64 asked_ = 0;
    quint64 done_ = 0;
    std::atomic<qint64> handed_ = 0;

    // The feeding thread's alone.
    std::unique_ptr<SoundStream> stream_;
    std::unique_ptr<QAudioSink> sink_;
    // Where the sink takes samples; the sink owns it and frees it when it stops or loses the
    // audio server.
    QPointer<QIODevice> input_;
    QTimer feedTimer_;
    QByteArray chunk_;
};

SoundThread::SoundThread() : feeder_(new SoundFeeder)
{
    thread_.setObjectName(QStringLiteral("sound"));
    feeder_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, feeder_, &QObject::deleteLater);
    thread_.start();
}

SoundThread::~SoundThread()
{
    feeder_->ask(std::nullopt);
    thread_.quit();
    thread_.wait();
}

void SoundThread::play(const QString& path, const QStringList& defaultSounds,
                       const QByteArray& output)
{
    // The outputs are looked up here, where the audio layer keeps its list up to date.
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!output.isEmpty())
        for (const QAudioDevice& candidate : QMediaDevices::audioOutputs())
            if (candidate.id() == output)
                device = candidate;
    feeder_->ask(Request{path, defaultSounds, device});
}

qint64 SoundThread::bytesHanded() const
{
    return feeder_->bytesHanded();
}
