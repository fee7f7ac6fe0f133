#include "tests/support/sound_maker.h"
#include "media/sound_player.h"
#include "media/sound_stream.h"

#include <QAudioFormat>
#include <QFile>
#include <QTemporaryDir>
#include <sndfile.h>

#include <gtest/gtest.h>

// With no audio server to reach, playing is silent, for files and for the default sound.
TEST(SoundWithoutServerTest, PlaysNothingAndGoesOn)
{
    // Set before the first sound reaches for the audio layer, which connects once: the server
    // of the test script would be found otherwise.
    qputenv("PULSE_SERVER", "unix:/nonexistent/quintaral");
    QTemporaryDir folder;
    const QString path = folder.filePath("sound.wav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    file.close();

    SoundPlayer player;
    player.play(path);
    EXPECT_TRUE(player.loaded()) << "the sound module is found";
    for (const QString& sound : {path, folder.filePath("missing.wav"), path}) {
        player.play(sound);
        EXPECT_EQ(player.bytesHanded(), 0);
    }
}

// Only WAV containers reach the decoder, whatever the file's name: any other sound named .wav
// is one the player cannot take, and plays the default sound instead.
TEST(SoundContainerTest, OnlyWavFilesAreTitleSounds)
{
    const struct {
        const char* name;
        int format;
        bool taken;
    } cases[] = {
        {"riff", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},
        {"rifx", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, true},
        {"wavex", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, true},
        {"rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, true},
        {"wave64", SF_FORMAT_W64 | SF_FORMAT_PCM_16, true},
        {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, false},
        {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false},
        {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, false},
        {"aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, false},
        {"au", SF_FORMAT_AU | SF_FORMAT_PCM_16, false},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromLatin1(c.name) + ".wav");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(makeSound(c.format));
        file.close();
        EXPECT_EQ(SoundStream::decodes(path), c.taken);
        // The desktop's default sound may be any sound the decoder reads.
        const auto any = [](const QAudioFormat&) { return true; };
        EXPECT_TRUE(SoundStream::openFile(path, any, SoundStream::Containers::Any));
    }
}
