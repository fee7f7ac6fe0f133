#include "base/picture_limits.h"
#include "controls/list_box.h"
#include "controls/picture_box.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/real_part.h"
#include "tests/support/sound_capture.h"
#include "tests/support/sound_maker.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/wait_until.h"
#include "tests/ui/main_window_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <sndfile.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A window on a data folder with a long sound document and the title's silent "none.wav",
// playing on a sink of the test's own.
class SoundViewTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        SKIP_WITHOUT_PART(capture.available(), "audio");
        const auto pcm16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        data.writeFile("sons/discurso.wav", makeSound(pcm16, {.frequency = 440, .seconds = 10}));
        data.writeFile("sons/entrevista.wav", makeSound(pcm16, {.frequency = 660, .seconds = 10}));
        data.writeFile("bell.wav", makeSound(pcm16, {.frequency = 1200, .seconds = 0.5}));
        data.writeFile("none.wav", makeSound(pcm16, {.seconds = 0.05, .amplitude = 0}));
        data.writeCatalog(
            QStringLiteral("[Documentos Sonoros]\nTexto1=Discurso\nArquivo1=discurso.wav\n"
                           "Texto2=Sem arquivo\nTexto3=Entrevista\n"
                           "Arquivo3=entrevista.wav\n[Hinos]\n1=Hino Nacional\n"));
        data.writeCollection(
            QStringLiteral("{\\rtf1\\ansi [Hino Nacional]\\par Escrito em 1831\\par}"));
        soundPlayer.setOutput(capture.sinkName());
        soundPlayer.setDefaultSounds({data.filePath("bell.wav")});
        openShown();
    }
    // Starts the document and waits until it is heard.
    void startDocument()
    {
        const std::size_t from = capture.position();
        soundPlayer.play(data.filePath("sons/discurso.wav"));
        ASSERT_TRUE(waitUntil([&] { return capture.hears(440, from); }));
    }
    // The sound documents, entered as the user does.
    void enterSounds()
    {
        click(w("buttonDocumentos"));
        pick(1);
    }
    // Clicks a control and waits until the tone of frequency is heard.
    void clickAndHear(QWidget* control, double frequency)
    {
        const std::size_t from = capture.position();
        click(control);
        ASSERT_TRUE(waitUntil([&] { return capture.hears(frequency, from); })) << frequency;
    }
    // The user's pick of a category.
    void pick(int category)
    {
        QComboBox& list = find<QComboBox>("comboDocumentos");
        list.setCurrentIndex(category);
        emit list.activated(category);
    }
    QWidget* w(const char* name) { return &find<QWidget>(name); }
    // The size of the current picture, as Copiar puts it on the clipboard.
    QSize current()
    {
        find<PictureBox>("buttonCopiarDoc").click();
        return QGuiApplication::clipboard()->image().size();
    }
    void pickEntry(int row)
    {
        ListBox* list = &find<ListBox>("listSom");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->entryRect(row).center());
    }
    static void click(QWidget* control)
    {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
    }
    bool cutOff(std::size_t from)
    {
        return waitUntil([&] { return capture.silentFor(400, from); });
    }

    SoundCapture capture;
};

} // namespace

TEST_F(SoundViewTest, EverySectionSwitchSilencesTheSound)
{
    for (QWidget* hotSpot :
         {w("buttonConheca"), w("buttonDocumentos"), w("buttonReferencia"), w("buttonCreditos")}) {
        startDocument();
        const std::size_t from = capture.position();
        click(hotSpot);
        EXPECT_TRUE(cutOff(from)) << "tag " << hotSpot->property("Tag").toInt();
    }
}

// Cut off when the click returns: the window's thread, held right after it as by a long
// handler, is not needed for the sound to stop.
TEST_F(SoundViewTest, PararAndASectionSwitchCutTheSoundOffAtOnce)
{
    enterSounds();
    for (QWidget* control : {w("buttonParar"), w("buttonCreditos")}) {
        SCOPED_TRACE(control->objectName().toStdString());
        startDocument();
        // The audio server's own latency, and the tenth of a second the listening works in,
        // are the only delay allowed.
        const double margin = capture.latency() + 0.1;
        const std::size_t from = capture.position();
        QElapsedTimer clock;
        clock.start();
        click(control);
        const double clickedAt = double(clock.nsecsElapsed()) / 1e9;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_TRUE(waitUntil([&] {
            return capture.silentBetween(SoundCapture::after(from, clickedAt + margin),
                                         SoundCapture::after(from, clickedAt + 1));
        }));
    }
}

// Every switch plays the title's silencing sound, the first one too, before anything else has
// played: a title whose "none.wav" is a tone is heard; one without it plays the default sound.
TEST_F(SoundViewTest, TheFirstSectionSwitchPlaysTheSilencingSound)
{
    ASSERT_FALSE(soundPlayer.loaded());
    const auto pcm16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    data.writeFile("none.wav", makeSound(pcm16, {.frequency = 880, .seconds = 2}));
    clickAndHear(w("buttonConheca"), 880);
    EXPECT_TRUE(soundPlayer.loaded());

    QFile::remove(data.filePath("none.wav"));
    clickAndHear(w("buttonReferencia"), 1200);
}

TEST_F(SoundViewTest, OuvirSomPlaysTheSelectedDocumentAndPararOrAPickCutsItOff)
{
    enterSounds();
    clickAndHear(w("buttonOuvir"), 440);
    std::size_t from = capture.position();
    click(w("buttonParar"));
    EXPECT_TRUE(cutOff(from));
    EXPECT_EQ(find<QLabel>("labelSom").text(), "Discurso");

    // The third title plays the file under Arquivo3; picking another title silences it.
    pickEntry(2);
    EXPECT_EQ(find<QLabel>("labelSom").text(), "Entrevista");
    clickAndHear(w("buttonOuvir"), 660);
    from = capture.position();
    pickEntry(0);
    EXPECT_TRUE(cutOff(from));
    EXPECT_EQ(find<QLabel>("labelSom").text(), "Discurso");

    // A keyboard move silences as a pick does.
    clickAndHear(w("buttonOuvir"), 440);
    from = capture.position();
    find<ListBox>("listSom").setFocus();
    QTest::keyClick(w("listSom"), Qt::Key_Down);
    EXPECT_TRUE(cutOff(from));
    EXPECT_EQ(find<QLabel>("labelSom").text(), "Sem arquivo");
}

TEST_F(SoundViewTest, ADocumentWithoutItsFilePlaysTheDefaultSound)
{
    enterSounds();
    clickAndHear(w("buttonOuvir"), 440);
    pickEntry(1);
    clickAndHear(w("buttonOuvir"), 1200);
}

TEST_F(SoundViewTest, ASoundGoesOnWhenTheCategoryChanges)
{
    enterSounds();
    clickAndHear(w("buttonOuvir"), 440);
    for (int category : {2, 0}) {
        pick(category);
        const std::size_t from = capture.position();
        EXPECT_TRUE(waitUntil([&] { return capture.last(300, from).size() > 0; }));
        EXPECT_TRUE(capture.hears(440, from)) << "still playing after category " << category;
    }
}

TEST_F(SoundViewTest, WithNoDocumentListedOuvirSomPlaysNothing)
{
    data.writeCatalog(QStringLiteral("[Documentos Sonoros]\nArquivo1=discurso.wav\n"));
    enterSounds();
    ASSERT_EQ(find<ListBox>("listSom").count(), 0);
    const std::size_t from = capture.position();
    click(w("buttonOuvir"));
    EXPECT_TRUE(waitUntil([&] { return capture.last(600, from).size() > 0; }));
    EXPECT_TRUE(capture.silentFor(600, from));
}

// The largest picture a title may hold, progressive, decoded and fitted on the window's thread
// when its category is chosen: the sound playing meanwhile has no gap.
TEST_F(SoundViewTest, ASoundPlaysOnWhileTheWindowDecodesTheLargestPicture)
{
    const QSize largest(10000, 10000);
    static_assert(10000LL * 10000 == PictureLimits::pixels);
    data.writeFile("Imagens Historicas/grande.jpg",
                   makeJpeg(framedPicture(largest, Qt::darkGreen), JpegKind::Progressive));
    // Long enough to outlast the decode on a loaded machine.
    data.writeFile("sons/discurso.wav",
                   makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, {.frequency = 440, .seconds = 40}));
    enterSounds();
    clickAndHear(w("buttonOuvir"), 440);

    const std::size_t from = capture.position();
    QElapsedTimer clock;
    clock.start();
    pick(3);
    const double held = double(clock.nsecsElapsed()) / 1e9;
    ASSERT_EQ(current(), largest) << "the picture was not decoded";
    // Held for several times the sink's buffer: a sound fed from this thread would break.
    EXPECT_GT(held, 1.0) << "the decode took only " << held << " s";
    const std::size_t to = SoundCapture::after(from, held);
    EXPECT_TRUE(waitUntil([&] { return capture.holdsTone(440, from, to); }))
        << "a gap, or another sound, in the " << held << " s of the decode";
}
