#pragma once

#include <xcb/xcb.h>

// The X connection Qt holds, or null on another window system (Wayland, or the offscreen one,
// which may offer an X interface without a connection). For the X files of this folder.
xcb_connection_t* qtXConnection();
