#pragma once

#include <QString>
#include <exception>
#include <utility>

// The error box text: a full stop is appended when the last character sorts after ".".
QString errorBoxText(const QString& text);

// Shows the application's error box (stop icon, caption "Quintaral") for an uncaught error.
void reportError(const QString& text);
void reportError(const std::exception& error);

// Runs one entry from Qt (a handler, slot or timer) so that no exception crosses a Qt frame:
// whatever it throws ends up in the error box. Returns whether it ran to its end.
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
