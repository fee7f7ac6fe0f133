#include "tests/e2e/program_run.h"

#include "media/art_resources.h"
#include "media/jpeg_decoder.h"
#include "tests/support/jpeg_maker.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <xcb/xcb.h>

namespace {

QByteArray runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return process.readAllStandardOutput();
}

// Polling at a short interval stands in for the X events a test cannot subscribe to here.
void pollPause()
{
    QThread::msleep(20);
}

} // namespace

QByteArray ProgramRun::clipboard(const QString& target, const QString& selection)
{
    return runTool(QStringLiteral("xclip"), {QStringLiteral("-selection"), selection,
                                             QStringLiteral("-t"), target, QStringLiteral("-o")});
}

ProgramRun::ProgramRun(const TempDataFolder& data, const QString& runtimeFolder)
    : ProgramRun(data.parent() + QStringLiteral("/quintaral"), runtimeFolder)
{
    if (!QFile::exists(program_))
        QFile::copy(QStringLiteral(QUINTARAL_PROGRAM), program_);
    const QString modules = data.parent() + QStringLiteral("/modules");
    for (const QString& built :
         {QStringLiteral(QUINTARAL_SOUND_MODULE), QStringLiteral(QUINTARAL_PRINT_MODULE)}) {
        const QString module = modules + '/' + QFileInfo(built).fileName();
        if (!QFile::exists(module) && QDir().mkpath(modules))
            QFile::copy(built, module);
    }
}

ProgramRun::ProgramRun(const QString& program, const QString& runtimeFolder)
    : program_(program), runtime_(runtimeFolder)
{
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    process_.setProgram(program_);
}

ProgramRun::~ProgramRun()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool ProgramRun::haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

bool ProgramRun::haveAudioServer()
{
    return !runTool(QStringLiteral("pactl"), {"info"}).isEmpty();
}

void ProgramRun::setArguments(const QStringList& arguments)
{
    process_.setArguments(arguments);
}

void ProgramRun::setEnvironment(const QString& name, const QString& value)
{
    environment_.insert(name, value);
}

void ProgramRun::removeEnvironment(const QString& name)
{
    environment_.remove(name);
}

void ProgramRun::setScale(qreal ratio)
{
    place_.ratio = ratio;
    environment_.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(ratio));
}

void ProgramRun::setAddressSpaceLimit(qint64 bytes)
{
    process_.setChildProcessModifier([bytes] {
        const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
        ::setrlimit(RLIMIT_AS, &limit);
    });
}

qint64 ProgramRun::peakResident() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

void ProgramRun::start()
{
    process_.setProcessEnvironment(environment_);
    process_.start();
    process_.waitForStarted(5000);
}

bool ProgramRun::hasWindow()
{
    return !visibleWindows().isEmpty();
}

QList<qulonglong> ProgramRun::visibleWindows()
{
    const QByteArray found = runTool(QStringLiteral("xdotool"),
                                     {"search", "--onlyvisible", "--pid", QString::number(pid())});
    QList<qulonglong> windows;
    for (const QByteArray& line : found.split('\n'))
        if (!line.trimmed().isEmpty())
            windows << line.trimmed().toULongLong();
    return windows;
}

QString ProgramRun::windowName(qulonglong window)
{
    return QString::fromUtf8(
        runTool(QStringLiteral("xdotool"), {"getwindowname", QString::number(window)}).trimmed());
}

qulonglong ProgramRun::waitForWindow(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        const QByteArray found =
            runTool(QStringLiteral("xdotool"),
                    {"search", "--onlyvisible", "--pid", QString::number(pid())});
        const QList<QByteArray> windows = found.trimmed().split('\n');
        if (!windows.front().isEmpty())
            return windows.back().toULongLong();
        pollPause();
    }
    return 0;
}

bool ProgramRun::waitForArt(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    do {
        const qulonglong window = waitForWindow(int(deadline.remainingTime()));
        if (window == 0)
            return false;
        if (showsArt(window, place_, place_.ratio))
            return true;
        pollPause();
    } while (!deadline.hasExpired());
    return false;
}

bool ProgramRun::showsArt(qulonglong window, QPoint& panel)
{
    PanelPlace place;
    if (!showsArt(window, place, 1.0))
        return false;
    panel = place.origin();
    return true;
}

bool ProgramRun::showsArt(qulonglong window, PanelPlace& place, qreal ratio)
{
    // A point of the art far from black, left of the content panels.
    const QPoint probe(120, 20);
    const QColor expected = ArtResources::image(QStringLiteral("fundo")).pixelColor(probe);
    // Wherever the window manager put the main window, the panel is centred in it, in the
    // window's logical pixels (Qt rounds its device size to them).
    const QRect placed = windowGeometry(window);
    const QSize logical(qRound(placed.width() / ratio), qRound(placed.height() / ratio));
    const PanelPlace found{
        placed.topLeft(), QPoint((logical.width() - 640) / 2, (logical.height() - 480) / 2), ratio};
    const QImage screen = screenshot();
    const QPoint shown = found.at(probe);
    if (!screen.rect().contains(shown) || !near(screen.pixelColor(shown), expected))
        return false;
    place = found;
    return true;
}

QPoint PanelPlace::at(QPoint at) const
{
    const QPointF centre = (QPointF(panel + at) + QPointF(0.5, 0.5)) * ratio;
    return window + QPoint(int(std::floor(centre.x())), int(std::floor(centre.y())));
}

QRect PanelPlace::rect(const QRect& area) const
{
    const QRect logical = area.translated(panel);
    return QRect(window + QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                 window
                     + QPoint(qRound((logical.right() + 1) * ratio) - 1,
                              qRound((logical.bottom() + 1) * ratio) - 1));
}

QList<qulonglong> ProgramRun::windowsOfClass(const QString& windowClass)
{
    // xdotool matches a pattern: the class is anchored so that only it matches.
    const QByteArray found =
        runTool(QStringLiteral("xdotool"),
                {"search", "--onlyvisible", "--class",
                 QLatin1Char('^') + QRegularExpression::escape(windowClass) + QLatin1Char('$')});
    QList<qulonglong> windows;
    for (const QByteArray& line : found.split('\n'))
        if (!line.trimmed().isEmpty())
            windows.append(line.trimmed().toULongLong());
    return windows;
}

QPoint ProgramRun::panelOrigin()
{
    const QSize screen = screenshot().size();
    return {(screen.width() - 640) / 2, (screen.height() - 480) / 2};
}

QRect ProgramRun::windowGeometry(qulonglong window)
{
    // xwininfo tells the client area's place on the root window as the server has it, also in
    // a window manager's frame (xdotool counts a frame's offset into it).
    const QByteArray info = runTool(QStringLiteral("xwininfo"), {"-id", QString::number(window)});
    QRect geometry;
    for (const QByteArray& line : info.split('\n')) {
        const QList<QByteArray> pair = line.trimmed().split(':');
        if (pair.size() != 2)
            continue;
        const int value = pair[1].trimmed().toInt();
        if (pair[0] == "Absolute upper-left X")
            geometry.moveLeft(value);
        else if (pair[0] == "Absolute upper-left Y")
            geometry.moveTop(value);
        else if (pair[0] == "Width")
            geometry.setWidth(value);
        else if (pair[0] == "Height")
            geometry.setHeight(value);
    }
    return geometry;
}

bool ProgramRun::waitForSound(int milliseconds)
{
    // The server names the process behind each of its streams.
    const QByteArray owner = "application.process.id = \"" + QByteArray::number(pid()) + '"';
    const QDeadlineTimer deadline(milliseconds);
    do {
        if (runTool(QStringLiteral("pactl"), {"list", "sink-inputs"}).contains(owner))
            return true;
        pollPause();
    } while (!deadline.hasExpired() && process_.state() == QProcess::Running);
    return false;
}

int ProgramRun::waitForExit(int milliseconds)
{
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(milliseconds))
        return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void ProgramRun::kill()
{
    ::kill(pid_t(pid()), SIGKILL);
    process_.waitForFinished(5000);
}

QImage ProgramRun::screenshot()
{
    // Read straight from the server: a screenshot tool grabs the server while it walks the
    // windows, tens of milliseconds in which no other client, the test's pings among them, is
    // served, and the window would seem not to answer.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    QImage shot;
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                          screen->width_in_pixels, screen->height_in_pixels, ~0u),
            nullptr);
        // A 24-bit screen in 32-bit pixels, blue first, is the server's and Qt's RGB32 alike.
        const int bytes = reply ? xcb_get_image_data_length(reply) : 0;
        const int stride = screen->width_in_pixels * 4;
        if (reply && reply->depth == 24 && bytes == stride * screen->height_in_pixels
            && xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST)
            shot = QImage(xcb_get_image_data(reply), screen->width_in_pixels,
                          screen->height_in_pixels, stride, QImage::Format_RGB32)
                       .copy();
        std::free(reply);
    }
    xcb_disconnect(connection);
    return shot;
}

void ProgramRun::click(QPoint at)
{
    runTool(QStringLiteral("xdotool"),
            {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

void ProgramRun::move(QPoint at)
{
    runTool(QStringLiteral("xdotool"),
            {"mousemove", QString::number(at.x()), QString::number(at.y())});
}

void ProgramRun::keys(const QStringList& names)
{
    runTool(QStringLiteral("xdotool"), QStringList{"key"} + names);
}

void ProgramRun::keysTo(qulonglong window, const QStringList& names)
{
    runTool(QStringLiteral("xdotool"),
            QStringList{"windowactivate", "--sync", QString::number(window), "key"} + names);
}

void ProgramRun::playFirstSoundDocument(QPoint panel)
{
    click(panel + QPoint(14 + 60, 187 + 14));       // Documentos
    click(panel + QPoint(240 + 55 + 100, 55 + 10)); // the category list
    keys({"Down", "Return"});                       // "Documentos Sonoros"
    click(panel + QPoint(240 + 63 + 20, 440 + 10)); // Ouvir Som
}

bool ProgramRun::maps(const QString& part) const
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid()));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.lastIndexOf('/');
        if (slash >= 0 && line.mid(slash + 1).contains(part.toUtf8()))
            return true;
    }
    return false;
}

bool ProgramRun::waitForPixel(QPoint at, QColor colour, int milliseconds)
{
    return !waitForScreen(
                [&](const QImage& screen) {
                    return screen.rect().contains(at) && near(screen.pixelColor(at), colour);
                },
                milliseconds)
                .isNull();
}

QImage ProgramRun::waitForScreen(const std::function<bool(const QImage&)>& shows, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    do {
        const QImage screen = screenshot();
        if (!screen.isNull() && shows(screen))
            return screen;
        pollPause();
    } while (!deadline.hasExpired());
    return {};
}

QImage ProgramRun::waitForStillScreen(const QImage& unlike, int milliseconds)
{
    // Still for a while, not from one look to the next: looks come some milliseconds apart, and
    // a screen between two steps of the work (an empty text box before its text) holds that long.
    constexpr int stillMilliseconds = 500;
    QImage last;
    QElapsedTimer unchanged;
    return waitForScreen(
        [&](const QImage& screen) {
            if (screen == unlike)
                return false;
            if (screen != last) {
                last = screen;
                unchanged.start();
                return false;
            }
            return unchanged.elapsed() >= stillMilliseconds;
        },
        milliseconds);
}

bool ProgramRun::waitFor(const std::function<bool()>& condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    do {
        if (condition())
            return true;
        pollPause();
    } while (!deadline.hasExpired());
    return false;
}

void ProgramRun::scrollDown(QPoint at, int notches)
{
    // Button 5 is the wheel turned towards the user.
    runTool(QStringLiteral("xdotool"),
            {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat",
             QString::number(notches), "5"});
}

int inkIn(const QImage& screen, const QRect& area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(screen.pixel(x, y)) < 96;
    return ink;
}

bool textShowsIn(const QImage& screen, const QRect& page, int ink)
{
    int light = 0;
    for (int y = page.top(); y <= page.bottom(); ++y)
        for (int x = page.left(); x <= page.right(); ++x)
            light += qGray(screen.pixel(x, y)) > 224;
    return inkIn(screen, page) > ink && light > page.width() * page.height() / 2;
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

QImage detailedPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y,
                             qRgb((x * 37 + y * 11) & 255, ((x * 5) ^ (y * 13)) & 255,
                                  ((x / 3 + y / 2) * 29) & 255));
    return picture;
}

QImage writeJpegPicture(const TempDataFolder& data, const QString& relative, const QImage& picture)
{
    data.writeFile(relative, makeJpeg(picture, JpegKind::Baseline, 95));
    JpegDecoder decoder;
    decoder.read(data.filePath(relative));
    return decoder.decode().convertToFormat(QImage::Format_RGB32);
}

QString differences(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size())
        return QStringLiteral("%1 x %2 shown, %3 x %4 expected")
            .arg(shown.width())
            .arg(shown.height())
            .arg(expected.width())
            .arg(expected.height());
    int count = 0;
    QPoint first;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
                first = {x, y};
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ, the first at %2,%3")
        .arg(count)
        .arg(first.x())
        .arg(first.y());
}

QSize ProgramRun::wallpaperSize(const QString& file, QPoint button)
{
    QFile::remove(file);
    click(button);
    QByteArray head;
    const bool written = waitFor([&] {
        QFile bitmap(file);
        if (bitmap.open(QIODevice::ReadOnly))
            head = bitmap.read(26);
        return head.size() >= 26;
    });
    if (!written)
        return {};
    // The desktop's commands follow the file; the window takes clicks again once the notice
    // has gone with them.
    if (!waitFor([&] { return visibleWindows().size() == 1; }))
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    return {qFromLittleEndian<qint32>(bytes + 18), qFromLittleEndian<qint32>(bytes + 22)};
}
