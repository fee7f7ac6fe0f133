#include "tests/support/sound_capture.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QtEndian>

#include <atomic>
#include <cmath>
#include <numbers>

namespace {

QByteArray pactl(const QStringList& arguments, bool* ok = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    const bool done = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
                      && process.exitCode() == 0;
    if (ok)
        *ok = done;
    return process.readAllStandardOutput().trimmed();
}

bool listed(const QByteArray& id)
{
    for (const QAudioDevice& output : QMediaDevices::audioOutputs())
        if (output.id() == id)
            return true;
    return false;
}

} // namespace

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
    recorder_.start(QStringLiteral("parec"),
                    {QStringLiteral("--device=") + QString::fromLatin1(sinkName_) + ".monitor",
                     QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=1"),
                     QStringLiteral("--latency-msec=50")});
    // A fresh sink wakes to its first recording only after a while; from then on what is played
    // is heard within a few tens of milliseconds.
    available_ =
        listed(sinkName_) && recorder_.waitForStarted(10000) && recorder_.waitForReadyRead(10000);
}

SoundCapture::~SoundCapture()
{
    if (recorder_.state() != QProcess::NotRunning) {
        recorder_.terminate();
        if (!recorder_.waitForFinished(5000))
            recorder_.kill();
        recorder_.waitForFinished(5000);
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
    recorder_.waitForReadyRead(0);
    pending_ += recorder_.readAllStandardOutput();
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
