#include "media/sound_thread.h"

#include "media/sound_stream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// The sink's buffer: the feeding thread has nothing else to do, so a short one serves.
constexpr qint64 bufferMicroseconds = 300'000;
// How often the buffer is topped up: well inside its length.
constexpr int feedMilliseconds = 50;

// How long the program's thread waits for the feeding thread to serve a request: many times
// what a sound takes to start on a loaded machine, short enough that an audio server that
// stalls costs the window one pause. Past it, sound is given up for the run.
constexpr std::chrono::milliseconds handOffDeadline{500};
// How long the end waits for the feeding thread to stop once it has served its last request.
constexpr std::chrono::milliseconds endDeadline{1000};

// What the program's thread asks of the feeding one.
struct Request {
    std::unique_ptr<RegularFile> sound;
    QStringList defaultSounds;
    // The audio server's output by its id; empty: the server's default.
    QByteArray output;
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
    // once that is done, or false when the feeding thread has not done it within the hand-off's
    // deadline (it hangs in the audio layer).
    bool ask(std::optional<Request> request)
    {
        std::unique_lock lock(mutex_);
        pending_ = std::move(request);
        const quint64 ticket = ++asked_;
        QMetaObject::invokeMethod(this, &SoundFeeder::serve, Qt::QueuedConnection);
        return served_.wait_for(lock, handOffDeadline, [&] { return done_ >= ticket; });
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
        // Whatever the audio layer throws, the request is answered: the program's thread waits
        // for that. The sound is then silent, as with no server.
        try {
            release();
            if (request)
                start(*request);
        } catch (const std::exception& error) {
            qWarning("No sound: %s", error.what());
            release();
        } catch (...) {
            qWarning("No sound: the audio layer failed");
            release();
        }
        {
            std::lock_guard lock(mutex_);
            done_ = ticket;
        }
        served_.notify_all();
    }

    void start(const Request& request)
    {
        // The outputs are looked up here: the audio layer's first use connects to the server,
        // which may stall, and only this thread may wait for it.
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!request.output.isEmpty())
            for (const QAudioDevice& candidate : QMediaDevices::audioOutputs())
                if (candidate.id() == request.output)
                    device = candidate;
        // No output: nothing to play on; the sound before has stopped all the same.
        if (device.isNull())
            return;
        std::unique_ptr<SoundStream> stream =
            request.sound ? SoundStream::openFile(*request.sound, device) : nullptr;
        if (!stream)
            stream = defaultSound(request.defaultSounds, device);
        if (!stream)
            return;
        auto sink = std::make_unique<QAudioSink>(device, stream->format());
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

    static std::unique_ptr<SoundStream> defaultSound(const QStringList& paths,
                                                     const QAudioDevice& device)
    {
        for (const QString& path : paths)
            if (auto stream = SoundStream::openFile(path, device, SoundStream::Containers::Any))
                return stream;
        return SoundStream::tone(device);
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

SoundThread::SoundThread() : thread_(new QThread), feeder_(new SoundFeeder)
{
    thread_->setObjectName(QStringLiteral("sound"));
    feeder_->moveToThread(thread_);
    QObject::connect(thread_, &QThread::finished, feeder_, &QObject::deleteLater);
    thread_->start();
}

SoundThread::~SoundThread()
{
    if (!stalled_ && feeder_->ask(std::nullopt)) {
        thread_->quit();
        if (thread_->wait(QDeadlineTimer(endDeadline))) {
            delete thread_;
            return;
        }
    }
    // The feeding thread hangs in the audio layer. It is left to the end of the process with
    // what it uses: freeing a running thread, or objects it may still touch, would end the
    // program far worse than a sound that never ends.
    qWarning("The sound thread does not answer; it is left running");
}

void SoundThread::play(std::unique_ptr<RegularFile> sound, const QStringList& defaultSounds,
                       const QByteArray& output)
{
    if (stalled_)
        return;
    if (!feeder_->ask(Request{std::move(sound), defaultSounds, output})) {
        stalled_ = true;
        qWarning("No sound for the rest of the run: the audio server does not answer");
    }
}

qint64 SoundThread::bytesHanded() const
{
    return feeder_->bytesHanded();
}
