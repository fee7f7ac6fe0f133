#pragma once

class QWindow;

// Window manager hints that the toolkit's own window flags do not give.
namespace WindowHints {

// Asks the window manager to give window a border and nothing more: no title bar with its
// buttons, and none of the functions (move, resize, minimise, maximise, close). Written again
// where the toolkit may have rewritten it, such as after each showing.
void frameOnly(QWindow& window);

} // namespace WindowHints
