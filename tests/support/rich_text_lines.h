#pragma once

#include "controls/rich_text.h"
#include "rtf/rich_document.h"

#include <QStringList>
#include <QTextDocument>

// The lines of a document as its line operations give them.
inline QStringList linesOf(const QTextDocument& document)
{
    QStringList lines;
    for (int i = 0; i < RichDocument::lineCount(document); ++i)
        lines << RichDocument::line(document, i);
    return lines;
}

// The lines of a rich-text control as its own line operations give them.
inline QStringList linesOf(const RichText& text)
{
    QStringList lines;
    for (int i = 0; i < text.lineCount(); ++i)
        lines << text.line(i);
    return lines;
}
