#pragma once

#include <QCursor>

// The application's table of cursors by number, as the program registers them at start.
namespace CursorTable {
void registerCursor(int number, const QCursor& cursor);
// A number never registered gives the default arrow.
QCursor cursor(int number);
} // namespace CursorTable
