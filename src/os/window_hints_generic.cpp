#include "os/window_hints.h"

// Where no window manager reads such hints, the window flags say all there is.
void WindowHints::frameOnly(QWindow&) {}
