#include "media/sound_player.h"
#include "tests/support/private_audio_server.h"
#include "tests/support/real_part.h"
#include "tests/support/sound_maker.h"
#include "tests/support/wait_until.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sndfile.h>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Far above the player's hand-off deadline, far below a hang.
constexpr qint64 callBound = 2000;
constexpr qint64 endBound = 3000;

enum class Stall { BeforeTheFirstSound, WhileASoundPlays, AsThePlayerEnds };

struct StallCase {
    const char* name;
    Stall when;
};

void PrintTo(const StallCase& stallCase, std::ostream* out)
{
    *out << stallCase.name;
}

// Every test runs in a process of its own (one per case): the audio layer connects to the
// server once a process, on its first sound, and here that server is the test's own.
class SoundStallTest : public ::testing::TestWithParam<StallCase> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(server.running(), "audio");
        qputenv("PULSE_SERVER", server.address().toUtf8());
        player = std::make_unique<SoundPlayer>();
        player->setDefaultSounds({});
    }

    QString tone(const QString& name, double frequency)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        const QByteArray bytes =
            makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, {.frequency = frequency, .seconds = 8});
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }

    // How long a call took, in milliseconds.
    template <class Call> static qint64 timed(Call call)
    {
        QElapsedTimer clock;
        clock.start();
        call();
        return clock.elapsed();
    }

    PrivateAudioServer server;
    QTemporaryDir folder;
    std::unique_ptr<SoundPlayer> player;
};

std::string caseName(const ::testing::TestParamInfo<StallCase>& info)
{
    return info.param.name;
}

} // namespace

// A server that accepts the connection and then answers nothing holds no call of the player
// long: one waits at most the hand-off's deadline, the later ones return at once, and the
// player ends in a bounded time.
TEST_P(SoundStallTest, AStalledServerHoldsNoCallLong)
{
    const Stall when = GetParam().when;
    const QString first = tone("first.wav", 660);
    const QString second = tone("second.wav", 440);
    if (when == Stall::BeforeTheFirstSound) {
        server.stall();
    } else {
        player->play(first);
        ASSERT_TRUE(waitUntil([&] { return player->bytesHanded() > 0; })) << "no sound started";
        if (when == Stall::WhileASoundPlays)
            server.stall();
    }
    if (when != Stall::AsThePlayerEnds) {
        qint64 longest = 0;
        qint64 afterFirst = 0;
        for (int i = 0; i < 5; ++i) {
            const qint64 took = timed([&] { player->play(i % 2 ? first : second); });
            longest = std::max(longest, took);
            if (i > 0)
                afterFirst += took;
        }
        EXPECT_LT(longest, callBound);
        EXPECT_LT(afterFirst, 200) << "later sounds wait for the server again";
        EXPECT_LT(timed([&] { player->play(second); }), 100);
    } else {
        server.stall();
    }
    EXPECT_LT(timed([&] { player.reset(); }), endBound);
}

INSTANTIATE_TEST_SUITE_P(Server, SoundStallTest,
                         ::testing::Values(StallCase{"BeforeTheFirstSound", Stall::BeforeTheFirstSound},
                                           StallCase{"WhileASoundPlays", Stall::WhileASoundPlays},
                                           StallCase{"AsThePlayerEnds", Stall::AsThePlayerEnds}),
                         caseName);
