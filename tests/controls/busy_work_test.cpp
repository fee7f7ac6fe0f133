#include "base/error.h"
#include "controls/accessible_role.h"
#include "controls/busy_work.h"
#include "controls/picture_box.h"
#include "tests/support/paint_count.h"
#include "tests/support/qt_printers.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <gtest/gtest.h>

namespace {

// Two windows of the program, each with a control that clicks.
struct Windows {
    QWidget first;
    QWidget second;
    PictureBox button{&first};
    PictureBox other{&second};

    Windows()
    {
        for (QWidget* window : {&first, &second})
            window->resize(200, 100);
        button.setGeometry(10, 10, 100, 24);
        other.setGeometry(10, 10, 100, 24);
        for (PictureBox* control : {&button, &other})
            control->setFocusPolicy(Qt::TabFocus);
        AccessibleRole::set(&button, QAccessible::Button);
        first.show();
        second.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&first));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&second));
    }
    void press()
    {
        QAccessible::queryAccessibleInterface(&button)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    }
};

bool onGuiThread()
{
    return QThread::currentThread() == qApp->thread();
}

} // namespace

TEST(BusyWork, WorkRunsOnAWorkerItsGuiStepsOnTheGuiThreadAndItsFailureComesBack)
{
    bool workOnWorker = false;
    bool stepOnGui = false;
    bool runningMeanwhile = false;
    BusyWork::run([&] {
        workOnWorker = !onGuiThread();
        BusyWork::onGuiThread([&] {
            stepOnGui = onGuiThread();
            runningMeanwhile = BusyWork::running();
        });
    });
    EXPECT_TRUE(workOnWorker);
    EXPECT_TRUE(stepOnGui);
    EXPECT_TRUE(runningMeanwhile);
    EXPECT_FALSE(BusyWork::running());

    // A failure of the work, and of a step on the GUI thread, reaches the caller; input is taken
    // again afterwards.
    const std::function<void()> failing[] = {
        [] { throw Error(QStringLiteral("Printer failed")); },
        [] { BusyWork::onGuiThread([] { throw Error(QStringLiteral("Printer failed")); }); },
    };
    for (const auto& work : failing) {
        EXPECT_THROW(BusyWork::run(work), Error);
        EXPECT_FALSE(BusyWork::running());
    }
}

// While work runs the windows repaint and drop every click and key, the screen reader's press
// included, whether it was asked before the work began or during it; afterwards they take
// input again.
TEST(BusyWork, WhileWorkRunsEveryWindowRepaintsAndDropsTheUsersInput)
{
    Windows w;
    QSignalSpy clicks(&w.button, &PictureBox::clicked);
    QSignalSpy otherClicks(&w.other, &PictureBox::clicked);
    PaintCount paints(w.second);
    std::atomic<bool> tried = false;
    int paintsMeanwhile = 0;
    QTimer::singleShot(0, &w.first, [&] {
        w.second.update();
        QTest::mouseClick(&w.button, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(&w.other, Qt::LeftButton, {}, QPoint(5, 5));
        w.button.setFocus();
        QTest::keyClick(&w.button, Qt::Key_Return);
        QTest::keyClick(&w.button, Qt::Key_Space);
        w.press();
        QTimer::singleShot(100, &w.first, [&] {
            paintsMeanwhile = paints.count;
            tried = true;
        });
    });
    // Asked before the work, due while it runs.
    w.press();
    BusyWork::run([&] {
        while (!tried)
            QThread::msleep(5);
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(otherClicks.count(), 0);
    EXPECT_GT(paintsMeanwhile, 0) << "the window did not repaint during the work";

    QTest::mouseClick(&w.other, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(otherClicks.count(), 1);
    w.press();
    QTRY_COMPARE(clicks.count(), 1);
}

TEST(BusyWork, HoldsNestAndDropInputUntilTheLastEnds)
{
    Windows w;
    QSignalSpy clicks(&w.button, &PictureBox::clicked);
    {
        const BusyWork::InputHold outer;
        {
            const BusyWork::InputHold inner;
            BusyWork::run([] {});
            EXPECT_TRUE(BusyWork::running());
        }
        EXPECT_TRUE(BusyWork::running());
        QTest::mouseClick(&w.button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(clicks.count(), 0);
    }
    EXPECT_FALSE(BusyWork::running());
    QTest::mouseClick(&w.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
}

// A step on the GUI thread may begin a job of its own (a lookup that reads a changed file anew)
// while the job that asked for the step holds a thread of the pool: with the pool down to that
// one thread, the inner job still runs and both end.
TEST(BusyWork, AJobBegunFromAStepOfAnotherEndsThoughThePoolIsTaken)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int most = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    bool innerOnWorker = false;
    BusyWork::run([&] {
        BusyWork::onGuiThread([&] { BusyWork::run([&] { innerOnWorker = !onGuiThread(); }); });
    });
    pool.setMaxThreadCount(most);
    EXPECT_TRUE(innerOnWorker);
    EXPECT_FALSE(BusyWork::running());
}
