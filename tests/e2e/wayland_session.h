#pragma once

#include "tests/e2e/program_run.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

// The Wayland compositor the test script starts (weston with its desktop shell), seen as a
// user's session sees it: the program runs on it through Qt's Wayland platform, the screen is
// taken through weston's screenshooter, the pointer is driven through the X server weston reads
// its input from, and the clipboard is read with wl-paste as another client would.
namespace WaylandSession {

// The test script's compositors: one whose output is at 100 %, and one at 200 %
// (QUINTARAL_TEST_WAYLAND_SCALED and its _INPUT). What follows speaks to the one chosen last,
// the first until another is chosen.
enum class Output { Plain, Scaled };
void use(Output output);

// QUINTARAL_TEST_WAYLAND names the compositor's socket, QUINTARAL_TEST_WAYLAND_INPUT the X
// display of its input: both set, and the socket there.
bool available();

// Makes program a client of the compositor, with nothing of the X server.
void prepare(ProgramRun& program);

// The whole output as the compositor shows it now; a null image when it cannot be taken.
QImage screenshot();
// Waits until the output's pixel at `at` is near `colour`.
bool waitForPixel(QPoint at, QColor colour, int milliseconds = 10000);
// Where the main window shown on this output begins, maximised below the shell's own panel: the
// first black row. The screen's height when none shows.
int windowTop(const QImage& screen);
// Where the 640 x 480 panel lies in that window; a null point when none shows.
QPoint panelOrigin(const QImage& screen);
// Waits for the main window's art; panel gets its origin.
bool waitForArt(QPoint& panel, int milliseconds = 10000);
// The same on an output whose device pixel ratio is ratio; place gets the panel's place.
bool waitForArt(PanelPlace& place, qreal ratio, int milliseconds = 10000);
// A click of the first button at `at` on the output, the pointer brought there from outside it.
void click(QPoint at);
// The pointer brought to `at` the same way, no button pressed.
void move(QPoint at);

// The types the clipboard offers, and its content of one type, as another client reads them.
QStringList clipboardTypes();
QByteArray clipboard(const QString& type);

} // namespace WaylandSession
