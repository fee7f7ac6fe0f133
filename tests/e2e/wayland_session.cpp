#include "tests/e2e/wayland_session.h"

#include "media/art_resources.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <iterator>

namespace {

WaylandSession::Output chosen = WaylandSession::Output::Plain;

QString socket()
{
    return qEnvironmentVariable(chosen == WaylandSession::Output::Scaled
                                    ? "QUINTARAL_TEST_WAYLAND_SCALED"
                                    : "QUINTARAL_TEST_WAYLAND");
}

QString inputDisplay()
{
    return qEnvironmentVariable(chosen == WaylandSession::Output::Scaled
                                    ? "QUINTARAL_TEST_WAYLAND_SCALED_INPUT"
                                    : "QUINTARAL_TEST_WAYLAND_INPUT");
}

// A tool run as a client of the compositor (or, for input, of weston's X server): its output.
QByteArray runClient(const QString& tool, const QStringList& arguments,
                     const QString& workingFolder = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket());
    environment.insert(QStringLiteral("DISPLAY"), inputDisplay());
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(tool, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return process.readAllStandardOutput();
}

bool isBlack(QColor c)
{
    return c.red() == 0 && c.green() == 0 && c.blue() == 0;
}

} // namespace

namespace WaylandSession {

void use(Output output)
{
    chosen = output;
}

bool available()
{
    return !socket().isEmpty() && QFileInfo(socket()).exists() && !inputDisplay().isEmpty();
}

void prepare(ProgramRun& program)
{
    program.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    program.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), socket());
    program.setEnvironment(QStringLiteral("DISPLAY"), QString());
}

QImage screenshot()
{
    // The screenshooter writes a file of its own naming into its working folder.
    QTemporaryDir folder;
    runClient(QStringLiteral("weston-screenshooter"), {}, folder.path());
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    return shots.isEmpty() ? QImage() : QImage(folder.filePath(shots.front()));
}

bool waitForPixel(QPoint at, QColor colour, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    do {
        const QImage screen = screenshot();
        if (screen.rect().contains(at) && near(screen.pixelColor(at), colour))
            return true;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

int windowTop(const QImage& screen)
{
    // The shell's panel is dark but not black; the main window is black around its panel. Both
    // sides are looked at, as the pointer may stand over one of them.
    const int right = screen.width() - 3;
    int top = 0;
    while (top < screen.height()
           && !(isBlack(screen.pixelColor(2, top)) && isBlack(screen.pixelColor(right, top))))
        ++top;
    return top;
}

namespace {

// The panel's place in the window below the shell's panel, on an output at ratio; false when no
// window shows.
bool panelPlace(const QImage& screen, qreal ratio, PanelPlace& place)
{
    const int top = windowTop(screen);
    if (top == screen.height())
        return false;
    // Centred in the window's logical pixels, which Qt rounds from its device size.
    const QSize logical(qRound(screen.width() / ratio), qRound((screen.height() - top) / ratio));
    place = {QPoint(0, top), QPoint((logical.width() - 640) / 2, (logical.height() - 480) / 2),
             ratio};
    return true;
}

} // namespace

QPoint panelOrigin(const QImage& screen)
{
    PanelPlace place;
    return panelPlace(screen, 1.0, place) ? place.origin() : QPoint();
}

bool waitForArt(QPoint& panel, int milliseconds)
{
    PanelPlace place;
    if (!waitForArt(place, 1.0, milliseconds))
        return false;
    panel = place.origin();
    return true;
}

bool waitForArt(PanelPlace& place, qreal ratio, int milliseconds)
{
    // Points of the art far from black, left of the content panels, one on the title: the
    // window's place is found on the screen, so one dark point could match something else.
    const QImage art = ArtResources::image(QStringLiteral("fundo"));
    const QPoint probes[] = {{120, 20}, {120, 60}};
    const QDeadlineTimer deadline(milliseconds);
    do {
        const QImage screen = screenshot();
        PanelPlace found;
        const bool shown = panelPlace(screen, ratio, found)
                           && std::all_of(std::begin(probes), std::end(probes), [&](QPoint p) {
                                  return screen.rect().contains(found.at(p))
                                         && near(screen.pixelColor(found.at(p)), art.pixelColor(p));
                              });
        if (shown) {
            place = found;
            return true;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

namespace {

// The pointer brought to at, then the xdotool commands after it.
void pointTo(QPoint at, const QStringList& then)
{
    // Weston follows the pointer of its X server only from the moment it enters weston's window:
    // the pointer comes in each time from the strip of the X screen below the output.
    const QList<QByteArray> screen =
        runClient(QStringLiteral("xdotool"), {"getdisplaygeometry"}).trimmed().split(' ');
    const int below = screen.size() == 2 ? screen[1].toInt() - 1 : 0;
    runClient(QStringLiteral("xdotool"),
              QStringList{"mousemove", QString::number(at.x()), QString::number(below), "mousemove",
                          QString::number(at.x()), QString::number(at.y())}
                  + then);
}

} // namespace

void click(QPoint at)
{
    pointTo(at, {"click", "1"});
}

void move(QPoint at)
{
    // A motion inside the output after the entry, as a hand moving the mouse makes it.
    pointTo(at + QPoint(1, 1),
            {"sleep", "0.1", "mousemove", QString::number(at.x()), QString::number(at.y())});
}

QStringList clipboardTypes()
{
    QStringList types;
    for (const QByteArray& line :
         runClient(QStringLiteral("wl-paste"), {"--list-types"}).split('\n'))
        if (!line.trimmed().isEmpty())
            types << QString::fromUtf8(line.trimmed());
    return types;
}

QByteArray clipboard(const QString& type)
{
    return runClient(QStringLiteral("wl-paste"), {"--no-newline", "--type", type});
}

} // namespace WaylandSession
