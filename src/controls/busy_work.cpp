#include "controls/busy_work.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>
#include <QThreadPool>
#include <QWidget>
#include <exception>
#include <memory>
#include <thread>

namespace {

// The user's input, which no window takes while a job runs.
bool takesInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

class InputDrop : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return takesInput(*event) && watched->isWidgetType();
    }
};

// Only the GUI thread touches these.
int holds = 0;
InputDrop* drop = nullptr;

bool onTheGuiThread()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

} // namespace

BusyWork::InputHold::InputHold()
{
    if (!onTheGuiThread())
        return;
    if (holds++ == 0) {
        drop = new InputDrop;
        qApp->installEventFilter(drop);
    }
}

BusyWork::InputHold::~InputHold()
{
    if (!onTheGuiThread())
        return;
    if (--holds == 0) {
        delete drop;
        drop = nullptr;
    }
}

bool BusyWork::running()
{
    return holds > 0;
}

void BusyWork::run(const std::function<void()>& work)
{
    if (!onTheGuiThread()) {
        work();
        return;
    }
    const InputHold hold;
    std::exception_ptr failure;
    {
        // The worker owns the promise it fulfils, so that nothing of this frame is touched after
        // it has said it is done.
        auto promise = std::make_shared<QPromise<void>>();
        QFutureWatcher<void> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(promise->future());
        promise->start();
        const auto task = [promise, &work, &failure] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            promise->finish();
        };
        // A job begun by a step of another on the GUI thread may find every thread of the pool
        // taken, one of them waiting for that very step: it gets a thread of its own.
        if (!QThreadPool::globalInstance()->tryStart(task))
            std::thread(task).detach();
        loop.exec();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void BusyWork::onGuiThread(const std::function<void()>& call)
{
    if (!qApp || onTheGuiThread()) {
        call();
        return;
    }
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            try {
                call();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}
