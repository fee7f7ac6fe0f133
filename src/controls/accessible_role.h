#pragma once

#include <QAccessible>

class QWidget;

// What our own controls and windows are to a screen reader. Qt describes its own widgets; a
// picture box, a clickable label, a panel or a window of ours says nothing of itself, so it
// tells the role given here, with its accessibleName as its name. A control that takes the
// focus and has a click() slot offers the press action, which clicks it as the mouse does.
namespace AccessibleRole {

// Set before the control is first shown: a screen reader's view of it is made once.
void set(QWidget* control, QAccessible::Role role);

} // namespace AccessibleRole
