// Ouvir Som: the time from the play call to the first samples handed to the audio server,
// against libsndfile alone reading the first 100 ms of the same file, in the same run. Beside
// it, what opening a stream on the server costs Qt's sink by itself, without any file: the
// part of the play time that no decoding can save.
//   sound_bench <folder for the files>     (needs an audio server)

#include "tests/support/sound_maker.h"
#include "media/sound_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    return 0;
}
