#include "tests/support/sound_capture.h"

#include "tests/support/spawn.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMediaDevices>
#include <QtEndian>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include <csignal>
#include <unistd.h>

namespace {

QByteArray pactl(const QStringList& arguments, bool* ok = nullptr)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out"));
    const pid_t pid = spawn(QStringLiteral("pactl"), arguments, output);
    const bool done = pid > 0 && finished(pid, 10000);
    if (ok)
        *ok = done;
    QFile file(output);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

bool listed(const QByteArray& id)
{
    for (const QAudioDevice& output : QMediaDevices::audioOutputs())
        if (output.id() == id)
            return true;
    return false;
}

// The server's objects of a kind (sinks, sources, sink-inputs, source-outputs) as pactl lists them.
QJsonArray listedByServer(const char* kind)
{
    return QJsonDocument::fromJson(
               pactl({QStringLiteral("--format=json"), QStringLiteral("list"), QLatin1String(kind)}))
        .array();
}

// The index of the object of that kind and name, or -1.
int indexOf(const char* kind, const QByteArray& name)
{
    for (const QJsonValue object : listedByServer(kind))
        if (object[QLatin1String("name")].toString() == QLatin1String(name))
            return object[QLatin1String("index")].toInt();
    return -1;
}

// The longest of the latencies named, in seconds, summed for each stream of that kind attached
// to the object of that index (named by the stream's field device).
double longestLatency(const char* kind, const char* device, int index,
                      std::initializer_list<const char*> latencies)
{
    double longest = 0;
    for (const QJsonValue stream : listedByServer(kind)) {
        if (stream[QLatin1String(device)].toInt(-2) != index)
            continue;
        double sum = 0;
        for (const char* latency : latencies)
            sum += stream[QLatin1String(latency)].toDouble() / 1e6;
        longest = std::max(longest, sum);
    }
    return longest;
}

} // namespace

double SoundCapture::latency()
{
    // A player that stops or replaces its sound drops what its stream still buffers, so only
    // the sink's latency delays it; the recording lags by its buffer and the monitor's.
    const int sink = indexOf("sinks", sinkName_);
    const int monitor = indexOf("sources", sinkName_ + ".monitor");
    const double out = longestLatency("sink-inputs", "sink", sink, {"sink_latency_usec"});
    const double in = longestLatency("source-outputs", "source", monitor,
                                     {"buffer_latency_usec", "source_latency_usec"});
    return out + in;
}

SoundCapture::SoundCapture()
{
    static std::atomic<int> count = 0;
    sinkName_ = "quintaral_test_" + QByteArray::number(QCoreApplication::applicationPid()) + '_'
                + QByteArray::number(++count);
    bool ok = false;
    module_ = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                     QStringLiteral("sink_name=") + QString::fromLatin1(sinkName_)},
                    &ok);
    if (!ok) {
        module_.clear();
        return;
    }
    // The player finds the sink among the server's outputs only once Qt has heard of it.
    const QDeadlineTimer deadline(10000);
    while (!listed(sinkName_) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Recorded into a file, so that the recording goes on whatever the test's thread does.
    recording_.setFileName(folder_.filePath(QStringLiteral("monitor.raw")));
    recorder_ = spawn(QStringLiteral("parec"),
                      {QStringLiteral("--device=") + QString::fromLatin1(sinkName_) + ".monitor",
                       QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=1"),
                       QStringLiteral("--latency-msec=50")},
                      recording_.fileName());
    // A fresh sink wakes to its first recording only after a while; from then on what is played
    // is heard within a few tens of milliseconds.
    const QDeadlineTimer started(10000);
    while (recorder_ > 0 && recording_.size() == 0 && !started.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    available_ = listed(sinkName_) && recorder_ > 0 && recording_.size() > 0
                 && recording_.open(QIODevice::ReadOnly);
}

SoundCapture::~SoundCapture()
{
    if (recorder_ > 0) {
        ::kill(recorder_, SIGTERM);
        finished(recorder_, 5000);
    }
    if (module_.isEmpty())
        return;
    pactl({QStringLiteral("unload-module"), QString::fromLatin1(module_)});
    // Qt's audio layer may abort a process that ends while news from the server is on its way:
    // wait until it has heard that the sink is gone.
    const QDeadlineTimer deadline(5000);
    while (listed(sinkName_) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

const std::vector<float>& SoundCapture::samples()
{
    if (recording_.isOpen())
        pending_ += recording_.readAll();
    const qsizetype whole = pending_.size() / 2 * 2;
    for (qsizetype i = 0; i < whole; i += 2)
        samples_.push_back(qFromLittleEndian<qint16>(pending_.constData() + i) / 32768.0f);
    pending_.remove(0, whole);
    return samples_;
}

std::vector<float> SoundCapture::last(int milliseconds, std::size_t from)
{
    const std::vector<float>& all = samples();
    const std::size_t count = std::size_t(rate) * std::size_t(milliseconds) / 1000;
    if (all.size() < from + count)
        return {};
    return std::vector<float>(all.end() - std::ptrdiff_t(count), all.end());
}

namespace {

constexpr double silence = 0.005;

// Tenths of a second from `from` on, a fortieth apart, until one satisfies test.
template <class Test> bool anyStretch(const std::vector<float>& all, std::size_t from, Test test)
{
    const std::size_t window = SoundCapture::rate / 10;
    for (std::size_t start = from; start + window <= all.size(); start += window / 4)
        if (test(std::vector<float>(all.begin() + std::ptrdiff_t(start),
                                    all.begin() + std::ptrdiff_t(start + window))))
            return true;
    return false;
}

} // namespace

bool SoundCapture::hears(double frequency, std::size_t from)
{
    return anyStretch(samples(), from, [&](const std::vector<float>& stretch) {
        return loudness(stretch) > 0.05 && toneShare(stretch, frequency) > 0.7;
    });
}

bool SoundCapture::hearsSound(std::size_t from)
{
    return anyStretch(samples(), from, [](const std::vector<float>& stretch) {
        return loudness(stretch) > silence;
    });
}

bool SoundCapture::silentFor(int milliseconds, std::size_t from)
{
    const std::vector<float> stretch = last(milliseconds, from);
    return !stretch.empty() && loudness(stretch) < silence;
}

bool SoundCapture::holdsTone(double frequency, std::size_t from, std::size_t to)
{
    const std::vector<float>& all = samples();
    const std::size_t window = rate / 10;
    if (all.size() < to || to < from + window)
        return false;
    for (std::size_t start = from; start + window <= to; start += window) {
        const std::vector<float> stretch(all.begin() + std::ptrdiff_t(start),
                                         all.begin() + std::ptrdiff_t(start + window));
        if (loudness(stretch) <= 0.05 || toneShare(stretch, frequency) <= 0.7)
            return false;
    }
    return true;
}

bool SoundCapture::silentBetween(std::size_t from, std::size_t to)
{
    const std::vector<float>& all = samples();
    return all.size() >= to && to > from
           && loudness({all.begin() + std::ptrdiff_t(from), all.begin() + std::ptrdiff_t(to)})
                  < silence;
}

double loudness(const std::vector<float>& samples)
{
    if (samples.empty())
        return 0;
    double sum = 0;
    for (const float sample : samples)
        sum += double(sample) * sample;
    return std::sqrt(sum / double(samples.size()));
}

double toneShare(const std::vector<float>& samples, double frequency)
{
    // Goertzel's filter for one frequency, against the whole power of the stretch.
    if (samples.empty())
        return 0;
    const double w = 2 * std::numbers::pi * frequency / SoundCapture::rate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0, s2 = 0, total = 0;
    for (const float sample : samples) {
        const double s0 = sample + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
        total += double(sample) * sample;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    if (total <= 0)
        return 0;
    // A pure sine of N samples gives power N^2 A^2 / 4 against a total of N A^2 / 2.
    return power * 2 / (double(samples.size()) * total);
}
