#pragma once

#include "controls/rich_text.h"

#include <QStringList>

// The lines of a rich-text control as its line operations give them.
inline QStringList linesOf(const RichText& text)
{
    QStringList lines;
    for (int i = 0; i < text.lineCount(); ++i)
        lines << text.line(i);
    return lines;
}
