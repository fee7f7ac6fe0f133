#include "controls/cursor_table.h"

#include <QHash>

namespace {
QHash<int, QCursor>& table()
{
    static QHash<int, QCursor> cursors;
    return cursors;
}
} // namespace

void CursorTable::registerCursor(int number, const QCursor& cursor)
{
    table().insert(number, cursor);
}

QCursor CursorTable::cursor(int number)
{
    return table().value(number, QCursor(Qt::ArrowCursor));
}
