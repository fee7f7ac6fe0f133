// Ouvir Som: the time from the play call to the first samples handed to the audio server,
// against libsndfile alone reading the first 100 ms of the same file, in the same run. Beside
// it, what opening a stream on the server costs Qt's sink by itself, without any file: the
// part of the play time that no decoding can save.
// Then, heard on a null sink's monitor: from play to the first samples there, against paplay
// of the same file started at the same point; and the gap that a caller's thread held for a
// second leaves in a playing sound.
//   sound_bench <folder for the files>     (needs an audio server)

#include "tests/support/sound_capture.h"
#include "tests/support/sound_maker.h"
#include "media/module_load.h"
#include "media/sound_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int runs = 25;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Microseconds from play to the first bytes handed on.
double firstSamples(SoundPlayer& player, const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    player.play(path);
    while (player.bytesHanded() == 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return double(clock.nsecsElapsed()) / 1000;
}

// Microseconds for libsndfile to open the file and read its first tenth of a second.
double floorRead(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return -1;
    std::vector<float> samples(std::size_t(info.samplerate / 10 * info.channels));
    sf_readf_float(file, samples.data(), info.samplerate / 10);
    sf_close(file);
    return double(clock.nsecsElapsed()) / 1000;
}

// Microseconds for Qt's sink to open a stream on the server and take its first buffer of
// silence, in the format the player chose for the file.
double sinkStart(const QAudioFormat& format)
{
    QElapsedTimer clock;
    clock.start();
    QAudioSink sink(QMediaDevices::defaultAudioOutput(), format);
    sink.setBufferSize(format.bytesForDuration(300'000));
    QIODevice* input = sink.start();
    const qint64 room = sink.bytesFree() / format.bytesPerFrame() * format.bytesPerFrame();
    if (!input || room <= 0)
        return -1;
    input->write(QByteArray(room, 0));
    const double elapsed = double(clock.nsecsElapsed()) / 1000;
    sink.stop();
    return elapsed;
}

// The format the player takes for a file: floating point where the server takes it.
QAudioFormat formatOf(const QString& path)
{
    SF_INFO info{};
    if (SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info))
        sf_close(file);
    QAudioFormat format;
    format.setSampleRate(info.samplerate);
    format.setChannelCount(info.channels);
    format.setSampleFormat(QAudioFormat::Float);
    if (!QMediaDevices::defaultAudioOutput().isFormatSupported(format))
        format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// Milliseconds from start() until the capture has recorded the first sample of a sound: the
// recording's own delay is in it, the same for every player measured.
double firstHeard(SoundCapture& capture, const std::function<void()>& start)
{
    std::size_t checked = capture.position();
    QElapsedTimer clock;
    clock.start();
    start();
    while (clock.elapsed() < 10000) {
        const std::vector<float>& heard = capture.samples();
        for (; checked < heard.size(); ++checked)
            if (std::abs(heard[checked]) > 0.01f)
                return double(clock.nsecsElapsed()) / 1e6;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return -1;
}

// Waits until the monitor has been silent for a while, between runs.
void waitForSilence(SoundCapture& capture)
{
    const std::size_t from = capture.position();
    QElapsedTimer clock;
    clock.start();
    while (!capture.silentFor(200, from) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The longest stretch, in milliseconds, of 10 ms windows in [from, to) without the sound.
double longestGap(SoundCapture& capture, std::size_t from, std::size_t to)
{
    const std::vector<float>& heard = capture.samples();
    const std::size_t window = SoundCapture::rate / 100;
    int run = 0, longest = 0;
    for (std::size_t start = from; start + window <= to && start + window <= heard.size();
         start += window) {
        const std::vector<float> stretch(heard.begin() + std::ptrdiff_t(start),
                                         heard.begin() + std::ptrdiff_t(start + window));
        run = loudness(stretch) < 0.05 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest * 10.0;
}

// Heard on the monitor: play against paplay for each file, then the gap of a held caller.
int heardOnTheMonitor(const QString& folder, const QStringList& files)
{
    SoundCapture capture;
    if (!capture.available()) {
        std::fprintf(stderr, "cannot record a null sink of the audio server\n");
        return 1;
    }
    SoundPlayer player;
    player.setOutput(capture.sinkName());
    const QString silent = folder + QStringLiteral("/none.wav");
    QFile none(silent);
    if (!none.open(QIODevice::WriteOnly)
        || !none.write(makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, {.seconds = 0.05, .amplitude = 0})))
        return 1;
    none.close();
    constexpr int heardRuns = 9;
    std::printf("\nfrom start to the first samples recorded from the monitor, median of %d runs\n",
                heardRuns);
    std::printf("%-16s %14s %14s %8s\n", "file", "play (ms)", "paplay (ms)", "ratio");
    for (const QString& name : files) {
        const QString path = folder + '/' + name + ".wav";
        std::vector<double> play, paplay;
        for (int i = 0; i < heardRuns; ++i) {
            play.push_back(firstHeard(capture, [&] { player.play(path); }));
            player.play(silent);
            waitForSilence(capture);
            QProcess peer;
            paplay.push_back(firstHeard(capture, [&] {
                peer.start(QStringLiteral("paplay"),
                           {QStringLiteral("--device=") + QString::fromLatin1(capture.sinkName()),
                            path});
            }));
            peer.kill();
            peer.waitForFinished(5000);
            waitForSilence(capture);
        }
        const double p = median(play), q = median(paplay);
        std::printf("%-16s %14.1f %14.1f %8.2f  (goal: at most 1)\n", qPrintable(name), p, q,
                    p / q);
    }

    // A caller that holds its thread for a second while a long sound plays.
    const QString tone = folder + QStringLiteral("/tone.wav");
    QFile out(tone);
    if (!out.open(QIODevice::WriteOnly)
        || !out.write(makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, {.seconds = 10})))
        return 1;
    out.close();
    player.play(tone);
    const std::size_t start = capture.position();
    QElapsedTimer clock;
    clock.start();
    while (!capture.hears(440, start) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const std::size_t from = capture.position();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::size_t to = SoundCapture::after(from, 1);
    clock.restart();
    while (capture.position() < to && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double gap = longestGap(capture, from, to);
    std::printf("\ncaller held for 1000 ms while a sound plays: longest gap %.0f ms, %.2f of the "
                "hold  (goal: 0)\n",
                gap, gap / 1000);
    player.play(silent);
    waitForSilence(capture);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Modules::setFolder(QStringLiteral(QUINTARAL_MODULE_FOLDER));
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_bench <folder>\n");
        return 2;
    }
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        std::printf("skipped: no audio server to play on\n");
        return 0;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const struct {
        const char* name;
        int format;
        double seconds;
    } files[] = {
        {"pcm16_60s", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 60},
        {"pcm16_10min", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 600},
        {"ima_adpcm_60s", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 60},
        {"ima_adpcm_10min", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 600},
    };
    SoundPlayer player;
    std::printf("%-16s %14s %14s %8s %14s\n", "file", "play (us)", "libsndfile", "ratio",
                "sink start");
    for (const auto& f : files) {
        const QString path = folder + '/' + f.name + ".wav";
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)
            || !out.write(
                makeSound(f.format, {.seconds = f.seconds, .rate = 44100, .channels = 2}))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        out.close();
        std::vector<double> play, floor, sink;
        const QAudioFormat format = formatOf(path);
        firstSamples(player, path); // warm-up: the audio layer's first connection
        for (int i = 0; i < runs; ++i) {
            play.push_back(firstSamples(player, path));
            floor.push_back(floorRead(path));
            sink.push_back(sinkStart(format));
        }
        const double p = median(play), fl = median(floor);
        std::printf("%-16s %14.0f %14.0f %8.2f %14.0f\n", f.name, p, fl, p / fl, median(sink));
    }
    player.play(QString()); // the default sound replaces the last one; nothing else plays on
    return heardOnTheMonitor(folder, {QStringLiteral("pcm16_60s"), QStringLiteral("pcm16_10min")});
}
