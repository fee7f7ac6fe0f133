#include "tests/e2e/program_run.h"
#include "tests/e2e/x_test_windows.h"
#include "tests/support/large_titles.h"
#include "tests/support/print_queue.h"
#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPalette>
#include <QProcess>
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
        data.writeFile(QStringLiteral("quintaral.rtf"), LargeTitles::longReference(20000));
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
        if (ProgramRun::waitForScreen(
                [&](const QImage& shown) { return inkIn(shown, page) > 3000; }, 30000)
                .isNull())
            return false;
        // The text is laid out a slice at a time after its first screen shows, and its scroll
        // bar shrinks meanwhile: the window's look is taken once the bar has held still a while.
        const QRect bar(program.panel() + QPoint(240 + 4 + 4 + 360, 32), QSize(32, 400));
        QImage last;
        QElapsedTimer still;
        return ProgramRun::waitFor(
            [&] {
                const QImage now = ProgramRun::screenshot().copy(bar);
                if (now != last) {
                    last = now;
                    still.start();
                }
                return still.elapsed() >= 500;
            },
            30000);
    }

    // Prints the reference text and gives the notice's frame on the screen while it shows,
    // checking that it stands above the main window, painted; an empty frame when the
    // completion message came without the notice having been seen. Then answers that message
    // and returns once it has gone, so that the main window takes clicks again.
    QRect printWithNotice(ProgramRun& program, qulonglong main)
    {
        // The reference text's white page stands where the art was before it.
        EXPECT_TRUE(ProgramRun::waitForPixel(program.panel() + QPoint(600, 300), Qt::white));
        const QImage before = ProgramRun::screenshot();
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
                    EXPECT_GT(extents.top(), 0) << "a frame";
                    noticeExtents = extents;
                    frame = client.marginsAdded(extents);
                    noticeActions = allowedActions(window);
                    // The main window takes no input but looks as it did: only where the
                    // notice stands does the screen differ.
                    windowChanged = 0;
                    const QRect panel(program.panel(), QSize(640, 480));
                    for (int y = panel.top(); y <= panel.bottom(); ++y)
                        for (int x = panel.left(); x <= panel.right(); ++x)
                            if (!frame.contains(x, y) && shown.pixel(x, y) != before.pixel(x, y))
                                ++windowChanged, changedAt = changedAt.united(QRect(x, y, 1, 1));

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

    // What the window manager lets the user do with window (_NET_WM_ALLOWED_ACTIONS), as xprop
    // prints it.
    static QString allowedActions(qulonglong window)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                              QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
        xprop.waitForFinished(10000);
        return QString::fromUtf8(xprop.readAllStandardOutput());
    }

    static constexpr QSize noticeSize{264, 51};
    QString noticeActions;
    QMargins noticeExtents;
    int windowChanged = 1 << 30;
    QRect changedAt;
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

// Under the window manager the notice has a frame and nothing more: no title bar, so none of its
// buttons, and nothing to do with it; the main window beneath it keeps its look.
TEST_F(NoticeEndToEnd, NoticeHasNoButtonsAndTheWindowBeneathKeepsItsLook)
{
    ProgramRun program(data, runtime.path());
    program.start();
    ASSERT_TRUE(program.waitForArt());
    const qulonglong main = program.waitForWindow();
    ASSERT_TRUE(showReference(program)) << "the reference text shows";
    ASSERT_FALSE(printWithNotice(program, main).isEmpty()) << "the notice was seen";
    EXPECT_EQ(noticeExtents.top(), noticeExtents.left()) << "no title bar above the border";
    for (const char* action :
         {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ"})
        EXPECT_FALSE(noticeActions.contains(QLatin1String(action))) << noticeActions.toStdString();
    // The text's caret may blink meanwhile; greyed captions and text would change thousands.
    EXPECT_LT(windowChanged, 40) << "pixels of the main window that changed, within "
                                 << (changedAt.topLeft() - program.panel()).x() << ","
                                 << (changedAt.topLeft() - program.panel()).y() << " "
                                 << changedAt.width() << "x" << changedAt.height();
}
