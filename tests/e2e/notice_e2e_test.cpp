#include "tests/e2e/program_run.h"
#include "tests/e2e/x_test_windows.h"
#include "tests/support/print_queue.h"
#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The busy notice of the real program while it prints a long text: the work lasts long enough
// for the notice to be seen where the window manager shows it.
class NoticeEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
        SKIP_WITHOUT_PART(PrintQueue::available(), "print");
        screen = ProgramRun::screenshot().size();
        data.writeCatalog("[estados]\n");
        QString collection = QStringLiteral(
            "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\r\n[referencia]\\par\r\n");
        for (int i = 0; i < 20000; ++i)
            collection +=
                QStringLiteral("O rio corre para o mar, e a hist\\'f3ria segue.\\par\r\n");
        data.writeCollection(collection + QStringLiteral("}"));
    }

    // Prints the reference text and gives the notice's frame on the screen while it shows,
    // checking that it stands above the main window, painted; then answers the completion
    // message.
    QRect printWithNotice(ProgramRun& program, qulonglong main)
    {
        ProgramRun::click(program.panel() + QPoint(240 + 274 + 50, 440 + 12)); // Imprimir
        QRect frame;
        const QColor face = QApplication::palette().color(QPalette::Window);
        const QDeadlineTimer deadline(30000);
        while (frame.isEmpty() && !deadline.hasExpired()) {
            for (const qulonglong window : program.visibleWindows()) {
                const QRect client = ProgramRun::windowGeometry(window);
                if (window == main || client.size() != QSize(264, 51))
                    continue;
                // Seen once it stands still, painted on the window's colour over the main
                // window's text.
                const QImage shown = ProgramRun::screenshot();
                if (!near(shown.pixelColor(client.topLeft() + QPoint(4, 4)), face)
                    || ProgramRun::windowGeometry(window) != client)
                    continue;
                const QMargins extents = frameExtents(window);
                EXPECT_GT(extents.top(), 0) << "a dialog frame with its title bar";
                frame = client.marginsAdded(extents);
                const QList<unsigned long> stacking = stackingOrder();
                EXPECT_GT(stacking.indexOf(window), stacking.indexOf(main));
            }
        }
        // "Impressão concluída", answered with the keyboard as a user would.
        const QDeadlineTimer answer(30000);
        while (!answer.hasExpired()) {
            const QList<qulonglong> windows = program.visibleWindows();
            if (windows.size() == 1 && !frame.isEmpty())
                break;
            for (const qulonglong window : windows)
                if (window != main && ProgramRun::windowGeometry(window).size() != QSize(264, 51))
                    QProcess::execute("xdotool", {"windowactivate", "--sync",
                                                  QString::number(window), "key", "Return"});
            QTest::qWait(50);
        }
        return frame;
    }

    TempDataFolder data;
    QTemporaryDir runtime;
    QSize screen;
};

} // namespace

// Centred on the whole screen the first time, also beside a desktop panel; where it was every
// later time; and always above the maximised main window.
TEST_F(NoticeEndToEnd, CentredFirstThenWhereItWasAboveTheMaximisedWindow)
{
    for (const int strip : {0, 40}) {
        SCOPED_TRACE(strip);
        std::unique_ptr<PanelStrip> panel;
        if (strip > 0) {
            panel = std::make_unique<PanelStrip>(strip);
            ASSERT_TRUE(panel->reserved());
        }
        ProgramRun program(data, runtime.path());
        program.start();
        ASSERT_TRUE(program.waitForArt());
        const qulonglong main = program.waitForWindow();
        ProgramRun::click(program.panel() + QPoint(14 + 60, 240 + 14)); // Referência Histórica
        QTest::qWait(500);

        const QRect first = printWithNotice(program, main);
        ASSERT_FALSE(first.isEmpty()) << "the notice was seen";
        EXPECT_LE(std::abs(first.center().x() * 2 - screen.width()), 2) << first.x();
        EXPECT_LE(std::abs(first.center().y() * 2 - screen.height()), 2) << first.y();
        const QRect second = printWithNotice(program, main);
        EXPECT_EQ(second, first);
    }
}
