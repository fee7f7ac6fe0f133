#include "tests/e2e/program_run.h"
#include "tests/support/private_audio_server.h"
#include "tests/support/real_part.h"
#include "tests/support/sound_maker.h"
#include "tests/support/window_pinger.h"

#include <QTemporaryDir>
#include <sndfile.h>

#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

enum class Stall { BeforeTheFirstSound, WhileASoundPlays };

struct StallCase {
    const char* name;
    Stall when;
};

void PrintTo(const StallCase& stallCase, std::ostream* out)
{
    *out << stallCase.name;
}

// The program on an audio server of the test's own, which the test stops (SIGSTOP) as a server
// that hangs: it keeps the program's connection and answers nothing.
class SoundStallE2eTest : public ::testing::TestWithParam<StallCase> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
        SKIP_WITHOUT_PART(server.running(), "audio");
        // The program inherits it, and the test's own look at the server's streams uses it.
        previousServer = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", server.address().toUtf8());
        const auto pcm16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        data.writeCatalog(
            "[estados]\n[Documentos Sonoros]\nTexto1=Discurso\nArquivo1=discurso.wav\n");
        data.writeFile("sons/discurso.wav", makeSound(pcm16, {.frequency = 440, .seconds = 10}));
        data.writeFile("none.wav", makeSound(pcm16, {.seconds = 10}));
        panel = ProgramRun::panelOrigin();
    }
    void TearDown() override { qputenv("PULSE_SERVER", previousServer); }

    void clickParar() { ProgramRun::click(panel + QPoint(223 + 20, 440 + 10)); }
    void clickCreditos() { ProgramRun::click(panel + QPoint(14 + 50, 295 + 14)); }
    void clickDocumentos() { ProgramRun::click(panel + QPoint(14 + 60, 187 + 14)); }
    void clickSair() { ProgramRun::click(panel + QPoint(14 + 85, 349 + 14)); }

    PrivateAudioServer server;
    QByteArray previousServer;
    TempDataFolder data;
    QTemporaryDir runtime;
    QPoint panel;
};

std::string caseName(const ::testing::TestParamInfo<StallCase>& info)
{
    return info.param.name;
}

} // namespace

// A hung audio server costs the window one pause no longer than the sound's hand-off deadline:
// after it Parar and the section switches are served at once, the window answers the window
// manager's pings, and the program ends with status 0 within a few seconds.
TEST_P(SoundStallE2eTest, AHungAudioServerFreezesNeitherTheWindowNorTheEnd)
{
    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    const qulonglong window = program.waitForWindow();
    WindowPinger pinger(window);
    ASSERT_TRUE(pinger.running()) << "the window takes no pings";
    ASSERT_TRUE(pinger.waitForAnswers(5, 5s));

    if (GetParam().when == Stall::BeforeTheFirstSound) {
        server.stall();
        pinger.restart();
        ProgramRun::playFirstSoundDocument(panel);
    } else {
        ProgramRun::playFirstSoundDocument(panel);
        ASSERT_TRUE(program.waitForSound());
        server.stall();
        pinger.restart();
        clickParar();
    }
    clickCreditos();
    ASSERT_TRUE(pinger.waitForAnswers(20, 5s)) << "the window stopped answering";
    EXPECT_LT(pinger.longestUnanswered(), 1500) << "the window waited for the server";

    // Sound has been given up: nothing waits for the server any more.
    pinger.restart();
    clickDocumentos();
    ProgramRun::playFirstSoundDocument(panel);
    clickParar();
    clickCreditos();
    ASSERT_TRUE(pinger.waitForAnswers(20, 5s)) << "the window stopped answering";
    EXPECT_LT(pinger.longestUnanswered(), 400) << "a later sound waited for the server";

    clickSair();
    EXPECT_EQ(program.waitForExit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Server, SoundStallE2eTest,
    ::testing::Values(StallCase{"BeforeTheFirstSound", Stall::BeforeTheFirstSound},
                      StallCase{"WhileASoundPlays", Stall::WhileASoundPlays}),
    caseName);
