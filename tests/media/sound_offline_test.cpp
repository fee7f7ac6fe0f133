#include "tests/support/sound_maker.h"
#include "media/sound_player.h"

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
    for (const QString& sound : {path, folder.filePath("missing.wav"), path}) {
        player.play(sound);
        EXPECT_EQ(player.bytesHanded(), 0);
    }
}
