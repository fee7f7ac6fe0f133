#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <utility>

// The error box text: a full stop is appended when the last character sorts after ".".
QString errorBoxText(const QString& text);

// Shows the application's error box (stop icon, the application's name as its caption: the
// program's title, which the program gives it at the start) for an uncaught error. The
// box opens from a queued call, once the event being delivered is done with: a modal loop
// inside a handler would deliver other events to a half-run handler.
void reportError(const QString& text);
void reportError(const std::exception& error);

// Runs one entry from Qt (a handler, slot, timer or event override) so that no exception crosses
// a Qt frame: whatever it throws ends up in the error box. Returns whether it ran to its end.
template <class F> bool guard(F&& work)
{
    try {
        std::forward<F>(work)();
        return true;
    } catch (const std::exception& error) {
        reportError(error);
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
    return false;
}

// The one way the windows connect a signal to a handler: the handler runs inside the guard.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       Handler handler)
{
    return QObject::connect(sender, signal, context,
                            [handler = std::move(handler)] { guard(handler); });
}
