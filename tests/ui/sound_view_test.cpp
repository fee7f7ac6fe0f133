#include "picture_box.h"
#include "quintaral_main.h"
#include "sound_capture.h"
#include "sound_maker.h"
#include "temp_data_folder.h"
#include "wait_until.h"

#include <QTest>
#include <sndfile.h>

#include <gtest/gtest.h>

namespace {

// A window on a data folder with a long sound document and the title's silent "none.wav",
// playing on a sink of the test's own.
class SoundViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!capture.available())
            GTEST_SKIP() << "no audio server to listen to (scripts/test.sh starts one)";
        const auto pcm16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        data.writeFile("sons/discurso.wav", makeSound(pcm16, {.frequency = 440, .seconds = 10}));
        data.writeFile("none.wav", makeSound(pcm16, {.seconds = 0.05, .amplitude = 0}));
        data.writeCatalog(
            QStringLiteral("[Documentos Sonoros]\nTexto1=Discurso\nArquivo1=discurso.wav\n"));
        window = std::make_unique<TformQuintaral>(data.parent());
        formQuintaral = window.get();
        window->soundPlayer.setOutput(capture.sinkName());
        window->buildViews();
    }
    void TearDown() override { formQuintaral = nullptr; }

    // Starts the document and waits until it is heard.
    void startDocument()
    {
        const std::size_t from = capture.position();
        window->soundPlayer.play(data.filePath("sons/discurso.wav"));
        ASSERT_TRUE(waitUntil([&] { return capture.hears(440, from); }));
    }
    bool cutOff(std::size_t from)
    {
        return waitUntil([&] { return capture.silentFor(400, from); });
    }

    SoundCapture capture;
    TempDataFolder data;
    std::unique_ptr<TformQuintaral> window;
};

} // namespace

TEST_F(SoundViewTest, EverySectionSwitchSilencesTheSound)
{
    for (PictureBox* hotSpot : {window->buttonConheca, window->buttonDocumentos,
                                window->buttonReferencia, window->buttonCreditos}) {
        startDocument();
        const std::size_t from = capture.position();
        QTest::mouseClick(hotSpot, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(cutOff(from)) << "tag " << hotSpot->property("Tag").toInt();
    }
}
