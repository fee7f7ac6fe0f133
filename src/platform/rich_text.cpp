#include "rich_text.h"

RichText::RichText(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
}

void RichText::setWordWrap(bool on)
{
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}
