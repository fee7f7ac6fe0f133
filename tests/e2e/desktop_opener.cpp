#include "tests/e2e/desktop_opener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(bytes);
}

// Whether the screen shows blue text in the area: the credits' address, a link.
bool showsBlueText(const QImage& screen, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (c.blue() > 180 && c.red() < 90 && c.green() < 90)
                return true;
        }
    return false;
}

const char* const entryName = "quintaral-test-browser.desktop";

} // namespace

DesktopOpener::DesktopOpener()
{
    const QString browser = home_.filePath(QStringLiteral("browser"));
    write(browser, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write(home_.filePath(QStringLiteral("data/applications/")) + QLatin1String(entryName),
          "[Desktop Entry]\nType=Application\nName=Navegador de teste\nExec=" + browser.toUtf8()
              + " %u\nMimeType=text/html;\n");
    write(home_.filePath(QStringLiteral("config/mimeapps.list")),
          QByteArray("[Default Applications]\ntext/html=") + entryName + "\n");
}

bool DesktopOpener::haveOpener()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

void DesktopOpener::applyTo(ProgramRun& program) const
{
    program.setEnvironment(QStringLiteral("XDG_CONFIG_HOME"),
                           home_.filePath(QStringLiteral("config")));
    program.setEnvironment(QStringLiteral("XDG_CONFIG_DIRS"),
                           home_.filePath(QStringLiteral("config")));
    program.setEnvironment(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                "GNOME_DESKTOP_SESSION_ID", "BROWSER"})
        program.setEnvironment(QString::fromLatin1(desktop), QString());
}

QStringList DesktopOpener::opened() const
{
    QFile in(home_.filePath(QStringLiteral("opened")));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList DesktopOpener::clickTitleLinks(ProgramRun& program) const
{
    applyTo(program);
    program.start();
    if (!program.waitForArt())
        return {QStringLiteral("no window")};
    const QPoint panel = program.panel();
    ProgramRun::click(panel + QPoint(10 + 85, 405 + 26));
    ProgramRun::waitFor([&] { return opened().size() == 1; });
    ProgramRun::click(panel + QPoint(14 + 49, 295 + 14));
    // Label10 lies on the credits panel, 240 pixels into the base layer.
    const QRect address(panel + QPoint(240 + 56, 356), QSize(320, 20));
    if (ProgramRun::waitForScreen([&](const QImage& s) {
            return showsBlueText(s, address);
        }).isNull())
        return opened() << QStringLiteral("no credits");
    ProgramRun::click(address.center());
    ProgramRun::waitFor([&] { return opened().size() == 2; });
    return opened();
}
