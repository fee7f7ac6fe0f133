// The X window managers read the Motif hints. Qt writes them from its window flags, but a title
// bar without buttons leaves every function to the window manager, which then draws its buttons;
// and some window managers (openbox) keep the buttons whatever functions are asked for, so only a
// window without a title bar shows none.
#include "os/window_hints.h"
#include "os/x_connection.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// The Motif window manager hints' layout and values.
struct MotifHints {
    quint32 flags;
    quint32 functions;
    quint32 decorations;
    qint32 inputMode;
    quint32 status;
};
constexpr quint32 hintsFunctions = 1u << 0;
constexpr quint32 hintsDecorations = 1u << 1;
constexpr quint32 noFunctions = 0;
constexpr quint32 decorationBorder = 1u << 1;

} // namespace

void WindowHints::frameOnly(QWindow& window)
{
    // Another window system has nothing of this kind to be told.
    xcb_connection_t* connection = qtXConnection();
    if (!connection)
        return;
    const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return;
    const MotifHints hints{hintsFunctions | hintsDecorations, noFunctions, decorationBorder, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom->atom,
                        atom->atom, 32, 5, &hints);
    std::free(atom);
    xcb_flush(connection);
}
