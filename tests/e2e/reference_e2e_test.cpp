#include "tests/e2e/program_run.h"
#include "tests/support/qt_printers.h"
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Dark pixels in an area of the screen: text drawn on the view's white page.
int inkIn(const QImage& screen, const QRect& area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(screen.pixel(x, y)) < 96;
    return ink;
}

} // namespace

TEST(ReferenceEndToEnd, EnteringShowsTheReferenceTextTheSameEachTime)
{
    if (!ProgramRun::haveDisplay())
        GTEST_SKIP() << "needs an X server in $DISPLAY";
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
    QImage first;
    for (int tries = 0; tries < 100; ++tries) {
        first = ProgramRun::screenshot();
        if (inkIn(first, heading) > 300)
            break;
        QTest::qWait(100);
    }
    EXPECT_GT(inkIn(first, heading), 300) << "the bold heading shows at the top";
    EXPECT_GT(inkIn(first, page), 3000) << "the lines of text below it";

    ProgramRun::click(hotSpot);
    QTest::qWait(500);
    const QImage second = ProgramRun::screenshot();
    EXPECT_EQ(second.copy(page), first.copy(page)) << "the second entry shows the same text";
    program.kill();
}
