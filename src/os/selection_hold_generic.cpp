#include "os/selection_hold.h"

// Elsewhere the clipboard frees no data while it serves it.
SelectionHold::SelectionHold() = default;
SelectionHold::~SelectionHold() = default;
