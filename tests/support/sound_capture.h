#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <sys/types.h>
#include <vector>

// What a test plays, heard on the audio server that the test script starts: a null sink of
// the test's own, so tests running side by side do not hear each other, its monitor recorded
// with parec into a file.
class SoundCapture {
public:
    static constexpr int rate = 16000;

    // Loads the sink and starts recording; available() tells whether that worked.
    SoundCapture();
    ~SoundCapture();
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;

    // False when no audio server answers (the tests then have nothing to listen to).
    bool available() const { return available_; }
    // The sink's id, as the audio output of a player.
    const QByteArray& sinkName() const { return sinkName_; }

    // Everything recorded so far, mono, in full scale.
    const std::vector<float>& samples();
    // How many samples have been recorded so far: a point in time to listen from.
    std::size_t position() { return samples().size(); }
    // The last milliseconds recorded; empty while fewer have been recorded since `from`.
    std::vector<float> last(int milliseconds, std::size_t from = 0);

    // Whether a tone of frequency, clearly louder than noise, was heard since `from`: some
    // tenth of a second holds mostly that tone.
    bool hears(double frequency, std::size_t from = 0);
    // Whether anything but silence was heard since `from`.
    bool hearsSound(std::size_t from = 0);
    // Whether the last milliseconds, all recorded since `from`, were silent.
    bool silentFor(int milliseconds, std::size_t from);

    // Where the recording stands `seconds` after the point `from`: the monitor is recorded
    // without a break, silence included, so samples count time.
    static std::size_t after(std::size_t from, double seconds)
    {
        return from + std::size_t(seconds * rate);
    }
    // Whether every tenth of a second in [from, to) holds the tone of frequency, clearly louder
    // than noise: no gap and no other sound; false until all of it has been recorded.
    bool holdsTone(double frequency, std::size_t from, std::size_t to);
    // Whether [from, to), all recorded, was silent.
    bool silentBetween(std::size_t from, std::size_t to);

    // How long, in seconds, a sound a player starts or stops now takes to show in the
    // recording, as the audio server reports it: the sink's latency for the streams playing into
    // it and the recording's own (its buffer and the monitor's). A test's margin for "at once"
    // is this and the tenth of a second its listening works in.
    double latency();

private:
    QByteArray sinkName_;
    QByteArray module_;
    QTemporaryDir folder_;
    QFile recording_;
    pid_t recorder_ = -1;
    QByteArray pending_;
    std::vector<float> samples_;
    bool available_ = false;
};

// The root mean square of samples.
double loudness(const std::vector<float>& samples);
// The share of the power of samples that lies at frequency (recorded at SoundCapture::rate).
double toneShare(const std::vector<float>& samples, double frequency);
