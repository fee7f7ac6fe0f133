#include "tests/e2e/program_run.h"
#include "tests/e2e/x_test_windows.h"
#include "tests/support/print_queue.h"
#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"

#include <QApplication>
#include <QPalette>
#include <optional>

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

    // The program's windows other than the main one and the notice, such as the completion
    // message, as the X server has them now; none at all when the look was not whole: a window
    // that goes while the X tools look at it can leave the list empty or a geometry unread.
    static std::optional<QList<qulonglong>> others(ProgramRun& program, qulonglong main)
    {
        const QList<qulonglong> windows = program.visibleWindows();
        if (!windows.contains(main))
            return std::nullopt;
        QList<qulonglong> found;
        for (const qulonglong window : windows) {
            if (window == main)
                continue;
            const QRect client = ProgramRun::windowGeometry(window);
            if (client.isEmpty())
                return std::nullopt;
            if (client.size() != noticeSize)
                found << window;
        }
        return found;
    }

    // Enters Referência Histórica; true once its text shows.
    static bool showReference(ProgramRun& program)
    {
        ProgramRun::click(program.panel() + QPoint(14 + 60, 240 + 14));
        const QRect page(program.panel() + QPoint(240 + 4 + 4, 32 + 4), QSize(360, 380));
        return !ProgramRun::waitForScreen(
                    [&](const QImage& shown) { return inkIn(shown, page) > 3000; }, 30000)
                    .isNull();
    }

    // Prints the reference text and gives the notice's frame on the screen while it shows,
    // checking that it stands above the main window, painted; an empty frame when the
    // completion message came without the notice having been seen. Then answers that message
    // and returns once it has gone, so that the main window takes clicks again.
    QRect printWithNotice(ProgramRun& program, qulonglong main)
    {
        ProgramRun::click(program.panel() + QPoint(240 + 274 + 50, 440 + 12)); // Imprimir
        QRect frame;
        bool messageCame = false;
        const QColor face = QApplication::palette().color(QPalette::Window);
        ProgramRun::waitFor(
            [&] {
                for (const qulonglong window : program.visibleWindows()) {
                    if (window == main)
                        continue;
                    const QRect client = ProgramRun::windowGeometry(window);
                    if (client.isEmpty())
                        continue;
                    if (client.size() != noticeSize) {
                        messageCame = true;
                        continue;
                    }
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
                return !frame.isEmpty() || messageCame;
            },
            30000);

        // "Impressão concluída" comes only after the notice has closed, when the main window
        // alone shows for a moment: it is waited for, answered with the keyboard as a user
        // would, and waited for until it has gone. A key typed before the message has the
        // focus may be lost, so it is typed again while the message stays.
        QList<qulonglong> message;
        const auto look = [&] {
            const std::optional<QList<qulonglong>> now = others(program, main);
            if (now)
                message = *now;
            return now.has_value();
        };
        EXPECT_TRUE(ProgramRun::waitFor([&] { return look() && !message.isEmpty(); }, 30000))
            << "the completion message came";
        const bool answered = ProgramRun::waitFor(
            [&] {
                for (const qulonglong window : message)
                    ProgramRun::keysTo(window, {QStringLiteral("Return")});
                return ProgramRun::waitFor([&] { return look() && message.isEmpty(); }, 3000);
            },
            30000);
        EXPECT_TRUE(answered) << "the completion message was answered";
        return frame;
    }

    static constexpr QSize noticeSize{264, 51};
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
        ASSERT_TRUE(showReference(program)) << "the reference text shows";

        const QRect first = printWithNotice(program, main);
        ASSERT_FALSE(first.isEmpty()) << "the notice was seen";
        EXPECT_LE(std::abs(first.center().x() * 2 - screen.width()), 2) << first.x();
        EXPECT_LE(std::abs(first.center().y() * 2 - screen.height()), 2) << first.y();
        const QRect second = printWithNotice(program, main);
        EXPECT_EQ(second, first);
    }
}

// Qt's print support and the print module are mapped by the first print, not at start.
TEST_F(NoticeEndToEnd, ThePrintBackEndLoadsWithTheFirstPrint)
{
    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    const qulonglong main = program.waitForWindow();
    ASSERT_TRUE(showReference(program)) << "the reference text shows";
    ASSERT_TRUE(program.maps(QStringLiteral("libQt6Widgets")));
    const QString backEnd[] = {QStringLiteral("quintaral_print"),
                               QStringLiteral("libQt6PrintSupport")};
    for (const QString& library : backEnd)
        EXPECT_FALSE(program.maps(library)) << library.toStdString();
    ASSERT_FALSE(printWithNotice(program, main).isEmpty()) << "the print ran";
    for (const QString& library : backEnd)
        EXPECT_TRUE(program.maps(library)) << library.toStdString();
}
