#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

// Runs the event loop until condition holds or the time is up; whether it held. A failing
// gtest check on the result reports it, which Qt's QTRY macros do not do under gtest.
template <class Condition> bool waitUntil(Condition condition, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
