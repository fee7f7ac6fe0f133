#include "tests/support/jpeg_maker.h"
#include "tests/e2e/program_run.h"
#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"

#include <gtest/gtest.h>

namespace {

// The clipboard offers what the program put there once another process can read it.
QByteArray waitForClipboard(const QString& target)
{
    QByteArray held;
    ProgramRun::waitFor([&] {
        held = ProgramRun::clipboard(target);
        return !held.isEmpty();
    });
    return held;
}

} // namespace

TEST(ClipboardEndToEnd, PictureAndTextReachOtherProgramsThroughTheXClipboard)
{
    SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
    TempDataFolder data;
    data.writeCatalog(QString::fromUtf8("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Rio\n"
                                        "figura1=am01.jpg\n"));
    const QColor fill(40, 160, 60);
    data.writeFile("imagens/am01.jpg",
                   makeJpeg(framedPicture({640, 480}, fill, fill), JpegKind::Baseline, 95));
    data.writeCollection(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}"
                                        "[referencia]\\par {\\b Hist\\'f3ria} do Brasil\\par}"));
    QTemporaryDir runtime;
    const QPoint panel = ProgramRun::panelOrigin();
    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());

    // Explore view, Copiar: the picture at its own size, not as fitted on show.
    ProgramRun::click(panel + QPoint(14 + 60, 133 + 14));
    ASSERT_TRUE(ProgramRun::waitForPixel(panel + QPoint(240 + 5 + 193, 88 + 150), fill));
    ProgramRun::click(panel + QPoint(240 + 140 + 50, 440 + 12));
    const QImage picture = QImage::fromData(waitForClipboard(QStringLiteral("image/png")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(640, 480));
    EXPECT_TRUE(near(picture.pixelColor(320, 240), fill));

    // Reference view, Copiar: the whole text, as RTF and as plain text.
    ProgramRun::click(panel + QPoint(14 + 60, 240 + 14));
    // The reference page covers the picture: white where the picture was green.
    ASSERT_TRUE(ProgramRun::waitForPixel(panel + QPoint(240 + 5 + 193, 88 + 150), Qt::white));
    ProgramRun::click(panel + QPoint(240 + 140 + 50, 440 + 12));
    const QByteArray rtf = waitForClipboard(QStringLiteral("text/rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(80).constData();
    EXPECT_TRUE(rtf.contains("Hist\\'f3ria")) << rtf.constData();
    EXPECT_EQ(QString::fromUtf8(waitForClipboard(QStringLiteral("UTF8_STRING"))).trimmed(),
              QString::fromUtf8("História do Brasil"));
}
