#pragma once

#include "tests/support/temp_data_folder.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// Where the 640 x 480 panel lies on the screen, for a window at a device pixel ratio: the window's
// place in the screen's device pixels and the panel's in the window's logical pixels. At 1 both
// are the screen's pixels.
struct PanelPlace {
    QPoint window;
    QPoint panel;
    qreal ratio = 1.0;

    // The device pixel at the centre of the panel's logical pixel at: the one that shows it.
    QPoint at(QPoint at) const;
    // The device pixels the panel's logical rectangle area covers, its edges rounded as Qt's
    // painter rounds them.
    QRect rect(const QRect& area) const;
    QPoint origin() const { return rect({0, 0, 1, 1}).topLeft(); }
};

// The real program, with its sound module, copied beside a test's data folder and run on the X
// server of $DISPLAY, watched and driven with the X tools a user's desktop has.
class ProgramRun {
public:
    // Runs share one lock folder when they share the runtime folder.
    explicit ProgramRun(const TempDataFolder& data, const QString& runtimeFolder);
    // An installed program, or a command that starts one, run as it is.
    ProgramRun(const QString& program, const QString& runtimeFolder);
    ~ProgramRun();

    static bool haveDisplay();
    static bool haveAudioServer();

    // Before start: the command line after the program's name, and a variable of its own
    // environment.
    void setArguments(const QStringList& arguments);
    void setEnvironment(const QString& name, const QString& value);
    void removeEnvironment(const QString& name);
    // Before start: Qt's scale factor, as a desktop at that scale gives it; the panel's place
    // is then found and given in the screen's device pixels.
    void setScale(qreal ratio);
    // Before start: the most address space the program may take, in bytes (ulimit -v).
    void setAddressSpaceLimit(qint64 bytes);
    // The most memory the program has held resident so far, in bytes; 0 once it has ended.
    qint64 peakResident() const;

    void start();
    // The program's visible top-level windows, in the X server's order.
    QList<qulonglong> visibleWindows();
    // Clicks the wallpaper button at `button` and gives the size of the bitmap the program then
    // writes to `file`, once the window takes clicks again; an empty size when either never came.
    QSize wallpaperSize(const QString& file, QPoint button);
    static QString windowName(qulonglong window);
    // Where the 640 x 480 panel lies on the screen, centred in the main window wherever the
    // window manager placed it; known once waitForArt has seen the art.
    QPoint panel() const { return place_.origin(); }
    const PanelPlace& place() const { return place_; }
    // The program's visible top-level window, waited for; 0 when none appears in time.
    qulonglong waitForWindow(int milliseconds = 10000);
    bool hasWindow();
    // Waits for the main window and for the background art painted centred in it.
    bool waitForArt(int milliseconds = 10000);
    // Whether the window shows the background art centred in it now, and where its panel lies.
    static bool showsArt(qulonglong window, QPoint& panel);
    // The same for a window at the device pixel ratio ratio.
    static bool showsArt(qulonglong window, PanelPlace& place, qreal ratio);
    static QRect windowGeometry(qulonglong window);
    // The visible windows whose WM_CLASS class is windowClass, whichever process shows them.
    static QList<qulonglong> windowsOfClass(const QString& windowClass);
    // Waits until the audio server plays a stream of the program's.
    bool waitForSound(int milliseconds = 10000);
    // Waits for the end of the process; its exit status, or -1 when it did not end in time.
    int waitForExit(int milliseconds);
    void kill();
    qint64 pid() const { return process_.processId(); }

    // Where the 640 x 480 panel lies on the screen of a maximised window.
    static QPoint panelOrigin();
    // The whole screen as it is shown now.
    static QImage screenshot();
    static void click(QPoint at);
    // The pointer brought to at, no button pressed.
    static void move(QPoint at);
    // Keys typed on the focused window, in xdotool's names ("Down", "Return").
    static void keys(const QStringList& names);
    // Keys typed on a window, made the active one first as a user would.
    static void keysTo(qulonglong window, const QStringList& names);
    // The title's first sound document played as the user plays it, with the panel at panel:
    // the documents section, its sound documents, Ouvir Som.
    static void playFirstSoundDocument(QPoint panel);
    // Whether the process has a shared library mapped whose file name holds part.
    bool maps(const QString& part) const;
    // What the X clipboard, or another X selection ("primary"), holds in the given target, read by
    // another process as a desktop application would read it; empty when it holds nothing of that
    // kind.
    static QByteArray clipboard(const QString& target,
                                const QString& selection = QStringLiteral("clipboard"));
    // Waits until the screen pixel at `at` is near `colour`, within the time given.
    static bool waitForPixel(QPoint at, QColor colour, int milliseconds = 10000);
    // Waits until the screen shows what shows says it should; that screen, or a null image when
    // it never came in time.
    static QImage waitForScreen(const std::function<bool(const QImage&)>& shows,
                                int milliseconds = 10000);
    // Waits until the screen, changed from unlike, holds still for half a second; that screen, or
    // a null image when it did not in time.
    static QImage waitForStillScreen(const QImage& unlike, int milliseconds = 10000);
    // Waits until condition holds; whether it did in time.
    static bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000);
    // Turns the mouse wheel over `at` by the given notches, towards the end of the content.
    static void scrollDown(QPoint at, int notches);

private:
    QString program_;
    QString runtime_;
    QProcess process_;
    QProcessEnvironment environment_;
    PanelPlace place_;
};

// Colour distance that JPEG compression stays within for flat areas.
bool near(QColor a, QColor b, int tolerance = 24);

// Dark pixels in an area of the screen: text drawn on a view's white page.
int inkIn(const QImage& screen, const QRect& area);
// Whether a view's page, an area of the screen, shows lines of text: more than the given ink on
// a mostly light page. The title's art, which a view replaces, has much ink but little light.
bool textShowsIn(const QImage& screen, const QRect& page, int ink = 3000);

// Every pixel unlike its neighbours, so that a picture scaled, shifted or smoothed by a single
// pixel no longer matches.
QImage detailedPicture(QSize size);

// Writes picture into the data folder as a JPEG file at relative, and gives what the program's
// decoder makes of it: what the program shows of it pixel for pixel.
QImage writeJpegPicture(const TempDataFolder& data, const QString& relative, const QImage& picture);

// How two images differ, for the message of a failed comparison; empty when they have one size
// and the same pixels.
QString differences(const QImage& shown, const QImage& expected);
