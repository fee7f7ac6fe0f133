#include "tests/support/sound_capture.h"
#include "tests/support/sound_maker.h"
#include "content/path_qt.h"
#include "media/sound_player.h"
#include "os/regular_file.h"
#include "tests/support/wait_until.h"
#include "tests/support/real_part.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sndfile.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(capture.available(), "audio");
        player.setOutput(capture.sinkName());
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }
    QString tone(const QString& name, double frequency, double seconds)
    {
        return write(name, makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                     {.frequency = frequency, .seconds = seconds}));
    }
    // Plays path and waits until its tone is heard.
    void playAndHear(const QString& path, double frequency)
    {
        const std::size_t from = capture.position();
        player.play(path);
        ASSERT_TRUE(waitUntil([&] { return capture.hears(frequency, from); }))
            << path.toStdString();
    }

    SoundCapture capture;
    SoundPlayer player;
    QTemporaryDir folder;
};

// Holds the calling thread, the one the player is called from, as a long handler would: no
// event of it is handled meanwhile.
void hold(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

struct Variant {
    const char* name;
    int format;
    Tone tone;
};

// Test listings show the variant by its name rather than its bytes.
void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.name;
}

class SoundVariantTest : public SoundPlayerTest, public ::testing::WithParamInterface<Variant> {};

std::string variantName(const ::testing::TestParamInfo<Variant>& info)
{
    return info.param.name;
}

} // namespace

// Every kind of WAV file is heard as the tone it holds, at its loudness: a misread sample
// format would be noise or a wrong level.
TEST_P(SoundVariantTest, PlaysTheToneTheFileHolds)
{
    const Variant& variant = GetParam();
    const QString path =
        write(QStringLiteral("sound.wav"), makeSound(variant.format, variant.tone));
    const std::size_t from = capture.position();
    player.play(path);
    ASSERT_TRUE(waitUntil([&] { return capture.hears(variant.tone.frequency, from); }));
    // Once the whole tone is recorded, its loudest tenth of a second: a sine's RMS is its peak
    // over the square root of two.
    const std::size_t heardAt = capture.position();
    ASSERT_TRUE(waitUntil([&] { return capture.silentFor(200, heardAt); }));
    double loudest = 0;
    const std::vector<float>& heard = capture.samples();
    for (std::size_t start = from; start + SoundCapture::rate / 10 <= heard.size();
         start += SoundCapture::rate / 40)
        loudest = std::max(
            loudest, loudness({heard.begin() + std::ptrdiff_t(start),
                               heard.begin() + std::ptrdiff_t(start + SoundCapture::rate / 10)}));
    EXPECT_NEAR(loudest, variant.tone.amplitude / std::sqrt(2.0), 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Wav, SoundVariantTest,
    ::testing::Values(Variant{"Pcm8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, {}},
                      Variant{"Pcm16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {}},
                      Variant{"Pcm24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, {}},
                      Variant{"Pcm32", SF_FORMAT_WAV | SF_FORMAT_PCM_32, {}},
                      Variant{"Float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, {}},
                      Variant{"MuLaw", SF_FORMAT_WAV | SF_FORMAT_ULAW, {}},
                      Variant{"ALaw", SF_FORMAT_WAV | SF_FORMAT_ALAW, {}},
                      Variant{"ImaAdpcm", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, {}},
                      Variant{"MsAdpcm", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, {}},
                      Variant{"Rifx", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, {}},
                      Variant{"Rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_24, {}},
                      Variant{"Wave64", SF_FORMAT_W64 | SF_FORMAT_FLOAT, {}},
                      Variant{"Stereo44k",
                              SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                              {.frequency = 660, .rate = 44100, .channels = 2, .amplitude = 0.3}},
                      Variant{"Float48k",
                              SF_FORMAT_WAV | SF_FORMAT_FLOAT,
                              {.frequency = 550, .rate = 48000, .amplitude = 0.4}}),
    variantName);

TEST_F(SoundPlayerTest, EveryPlayCutsOffTheSoundBefore)
{
    playAndHear(tone("long.wav", 660, 8), 660);
    // A silent file is how the program stops a sound.
    const QString silent = write(
        "none.wav", makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, {.seconds = 0.1, .amplitude = 0}));
    std::size_t from = capture.position();
    player.play(silent);
    EXPECT_TRUE(waitUntil([&] { return capture.silentFor(500, from); }));

    // Twice the same file: the second play starts it again, and only one is heard.
    playAndHear(tone("other.wav", 440, 8), 440);
    playAndHear(tone("long.wav", 660, 8), 660);
    from = capture.position();
    player.play(silent);
    EXPECT_TRUE(waitUntil([&] { return capture.silentFor(500, from); }));
    EXPECT_FALSE(capture.hears(440, from)) << "the first sound was cut off";
}

// What cannot be played gives the default sound, and the sound before stops all the same.
TEST_F(SoundPlayerTest, WhatCannotBePlayedGivesTheDefaultSound)
{
    const QString bell = tone("bell.wav", 1200, 0.4);
    player.setDefaultSounds({folder.filePath("no-such-bell.oga"), bell});
    QDir(folder.path()).mkdir("sons");
    const QString cases[] = {
        folder.filePath("missing.wav"),
        write("text.wav", "not a sound at all"),
        write("empty.wav", ""),
        // Sounds of other kinds, named as WAV files.
        write("flac.wav", makeSound(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, {.frequency = 660})),
        write("ogg.wav", makeSound(SF_FORMAT_OGG | SF_FORMAT_VORBIS, {.frequency = 660})),
        folder.filePath("sons"), // an empty file name names the folder itself
        QString(),
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        playAndHear(tone("long.wav", 660, 8), 660);
        const std::size_t from = capture.position();
        player.play(path);
        EXPECT_TRUE(waitUntil([&] { return capture.hears(1200, from); }));
        EXPECT_TRUE(waitUntil([&] { return capture.silentFor(300, from); }))
            << "the sound before goes on";
    }
}

TEST_F(SoundPlayerTest, WithoutADefaultSoundFileATonePlays)
{
    player.setDefaultSounds({folder.filePath("no-such-bell.oga")});
    playAndHear(folder.filePath("missing.wav"), 880);
}

TEST_F(SoundPlayerTest, TheDesktopBellIsTheDefaultSound)
{
    const QString bell = QStringLiteral("/usr/share/sounds/freedesktop/stereo/bell.oga");
    if (!QFile::exists(bell))
        GTEST_SKIP() << "no freedesktop sound theme";
    EXPECT_TRUE(player.defaultSounds().contains(bell));
    const std::size_t from = capture.position();
    player.play(folder.filePath("missing.wav"));
    EXPECT_TRUE(waitUntil([&] { return capture.hearsSound(from); }));
    EXPECT_FALSE(capture.hears(880, from)) << "the bell, not the program's own tone";
}

// A title's sound is opened beneath its data folder, as its other files are: a sound there that
// is a link leading out of the folder is no sound of the title, and the default sound plays.
TEST_F(SoundPlayerTest, ASoundIsOpenedBeneathItsDataFolder)
{
    const QString bell = tone("bell.wav", 1200, 0.4);
    player.setDefaultSounds({bell});
    const QString outside = tone("outside.wav", 440, 8);
    ASSERT_TRUE(QDir(folder.path()).mkpath("dados/sons"));
    const QString dados = folder.filePath("dados");
    const QString inside = tone("dados/sons/inside.wav", 660, 8);
    const QString linkOut = folder.filePath("dados/sons/out.wav");
    ASSERT_TRUE(QFile::link(outside, linkOut));
    RegularFile::confineTo(filesystemPath(dados));

    playAndHear(inside, 660);
    const std::size_t from = capture.position();
    player.play(linkOut);
    EXPECT_TRUE(waitUntil([&] { return capture.hears(1200, from); }));
    EXPECT_FALSE(capture.hears(440, from)) << "the file outside the folder is not played";
}

// A long file is read as it plays: a few seconds in, little more than that has been decoded.
TEST_F(SoundPlayerTest, ALongFileIsDecodedAsItPlays)
{
    const QString path = tone("long.wav", 440, 60);
    playAndHear(path, 440);
    const qint64 tenSeconds = 22050 * 4 * 10; // as floats
    EXPECT_GT(player.bytesHanded(), 0);
    EXPECT_LT(player.bytesHanded(), tenSeconds);
}

// The sound is fed from a thread of the player's own: a caller that holds its thread for
// seconds leaves no gap in it.
TEST_F(SoundPlayerTest, ASoundPlaysOnWhileTheCallerIsHeld)
{
    playAndHear(tone("long.wav", 660, 8), 660);
    const std::size_t from = capture.position();
    hold(3);
    EXPECT_TRUE(waitUntil([&] {
        return capture.holdsTone(660, from, SoundCapture::after(from, 3));
    })) << "a gap, or another sound, while the caller was held";
}

// A play made while the caller's thread is held, and before it handles any event, has replaced
// the sound before it when it returns.
TEST_F(SoundPlayerTest, APlayWhileTheCallerIsHeldReplacesTheSoundAtOnce)
{
    const QString second = tone("second.wav", 440, 8);
    playAndHear(tone("long.wav", 660, 8), 660);
    const double margin = capture.latency() + 0.1;
    const std::size_t from = capture.position();
    QElapsedTimer clock;
    clock.start();
    hold(1);
    const double playedAt = double(clock.nsecsElapsed()) / 1e9;
    player.play(second);
    hold(2);
    EXPECT_TRUE(waitUntil([&] {
        return capture.holdsTone(660, from, SoundCapture::after(from, playedAt - 0.2));
    })) << "the first sound before the play";
    // The audio server's own latency, and the tenth of a second the listening works in, are the
    // only delay allowed.
    EXPECT_TRUE(waitUntil([&] {
        return capture.holdsTone(440, SoundCapture::after(from, playedAt + margin),
                                 SoundCapture::after(from, playedAt + 2));
    })) << "the first sound after the play, or a gap";
}
