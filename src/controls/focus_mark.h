#pragma once

#include <QColor>
#include <QRect>

class QKeyEvent;
class QPainter;

// How a clickable control of ours serves the keyboard: the keys that click it, and the mark
// that shows it has the focus.
namespace FocusMark {

// Return, Enter and Space click, as on a push button; a held key clicks once.
bool clicks(const QKeyEvent& event);

// A frame two pixels wide, inset pixels inside area; nothing for an invalid colour, nor while the
// marks are hidden.
void draw(QPainter& painter, const QRect& area, const QColor& colour, int inset);

// Whether focus marks show, as desktop toolkits have it: only once a key (Tab, Shift+Tab) has
// moved the focus, and no more after a mouse click, until a key moves it again. The focus itself,
// which screen readers follow, stays where it is either way.
bool shown();

} // namespace FocusMark
