#include "tests/e2e/program_run.h"
#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"

#include <gtest/gtest.h>

TEST(ReferenceEndToEnd, EnteringShowsTheReferenceTextTheSameEachTime)
{
    SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
    TempDataFolder data;
    data.writeCatalog(QStringLiteral("[estados]\n"));
    QString collection = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\r\n"
                                        "[referencia]\\par\r\n\\par\r\n"
                                        "{\\b\\fs48 Hist\\'f3ria do Brasil}\\par\r\n");
    for (int i = 0; i < 30; ++i)
        collection += QStringLiteral("O rio corre para o mar, e a hist\\'f3ria segue.\\par\r\n");
    data.writeCollection(collection + QStringLiteral("[outro]\\par fim\\par}"));
    QTemporaryDir runtime;
    const QPoint panel = ProgramRun::panelOrigin();

    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    const QRect page(panel + QPoint(240 + 4 + 4, 32 + 4), QSize(360, 380));
    const QRect heading(page.topLeft(), QSize(300, 40));

    const QPoint hotSpot = panel + QPoint(14 + 60, 240 + 14);
    ProgramRun::click(hotSpot);
    const QImage first = ProgramRun::waitForScreen(
        [&](const QImage& screen) { return inkIn(screen, heading) > 300; });
    ASSERT_FALSE(first.isNull()) << "the bold heading shows at the top";
    EXPECT_GT(inkIn(first, page), 3000) << "the lines of text below it";

    // Scrolled on, the page shows other lines; entering again loads the text afresh, from its
    // start.
    ProgramRun::scrollDown(page.center(), 10);
    ASSERT_FALSE(ProgramRun::waitForScreen([&](const QImage& screen) {
                     return screen.copy(page) != first.copy(page);
                 }).isNull())
        << "the text scrolls";
    ProgramRun::click(hotSpot);
    EXPECT_FALSE(ProgramRun::waitForScreen([&](const QImage& screen) {
                     return screen.copy(page) == first.copy(page);
                 }).isNull())
        << "the second entry shows the same text from its start";
    program.kill();
}
