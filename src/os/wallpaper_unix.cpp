// Desktops of the free systems: each is told through its own setting, chosen by
// $XDG_CURRENT_DESKTOP. Commands run with argument lists, never through a shell.

#include "os/wallpaper.h"

#include "base/error.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

enum class Desktop { Gnome, Cinnamon, Mate, Kde, Xfce, Unknown };

Desktop currentDesktop()
{
    // A list such as "ubuntu:GNOME"; the first entry we know decides.
    const QStringList names = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
    for (const QString& name : names) {
        const QString n = name.trimmed().toLower();
        if (n == u"gnome" || n == u"ubuntu" || n == u"budgie" || n == u"gnome-classic")
            return Desktop::Gnome;
        if (n == u"x-cinnamon" || n == u"cinnamon")
            return Desktop::Cinnamon;
        if (n == u"mate")
            return Desktop::Mate;
        if (n == u"kde")
            return Desktop::Kde;
        if (n == u"xfce")
            return Desktop::Xfce;
    }
    return Desktop::Unknown;
}

// Runs program with arguments and gives its output; throws Error when it cannot be started,
// does not end in time or ends with a failure.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw Error(
            QStringLiteral("Não foi possível executar %1: %2").arg(program, process.errorString()));
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        throw Error(QStringLiteral("%1 não terminou a tempo").arg(program));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString told = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw Error(QStringLiteral("%1 falhou: %2")
                        .arg(program, told.isEmpty() ? process.errorString() : told));
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// A string in the text form of GSettings values.
QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

void gsettingsSet(const QString& schema, const QString& key, const QString& value)
{
    run(QStringLiteral("gsettings"), {QStringLiteral("set"), schema, key, value});
}

// key takes the picture; the key of the dark style, where the schema has one, takes it too, so
// that the picture shows in either style. The user's placement stays unless it tiles the picture
// or shows none: then the picture is centred.
void setThroughGsettings(const QString& schema, const QString& key, const QString& value)
{
    const QString gsettings = QStringLiteral("gsettings");
    const QStringList keys = run(gsettings, {QStringLiteral("list-keys"), schema})
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    gsettingsSet(schema, key, quoted(value));
    const QString dark = key + QStringLiteral("-dark");
    if (keys.contains(dark))
        gsettingsSet(schema, dark, quoted(value));
    const QString options = QStringLiteral("picture-options");
    const QString placement = run(gsettings, {QStringLiteral("get"), schema, options}).trimmed();
    if (placement == quoted(QStringLiteral("wallpaper"))
        || placement == quoted(QStringLiteral("none")))
        gsettingsSet(schema, options, quoted(QStringLiteral("centered")));
}

void setThroughXfconf(const QString& path)
{
    const QString xfconf = QStringLiteral("xfconf-query");
    const QStringList channel{QStringLiteral("-c"), QStringLiteral("xfce4-desktop")};
    QStringList images;
    for (const QString& property : run(xfconf, channel + QStringList{QStringLiteral("-l")})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (property.endsWith(QStringLiteral("/last-image")))
            images << property.trimmed();
    // A desktop that never had a picture of its own has no property yet.
    if (images.isEmpty())
        images << QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image");
    for (const QString& image : images) {
        run(xfconf, channel
                        + QStringList{QStringLiteral("-p"), image, QStringLiteral("-n"),
                                      QStringLiteral("-t"), QStringLiteral("string"),
                                      QStringLiteral("-s"), path});
        QString style = image;
        style.replace(QStringLiteral("/last-image"), QStringLiteral("/image-style"));
        // As on the GNOME family: 0 (none) and 2 (tiled) become 1 (centred), or a style never set.
        QString current;
        try {
            current = run(xfconf, channel + QStringList{QStringLiteral("-p"), style}).trimmed();
        } catch (const Error&) {
        }
        if (current.isEmpty() || current == u"0" || current == u"2")
            run(xfconf, channel
                            + QStringList{QStringLiteral("-p"), style, QStringLiteral("-n"),
                                          QStringLiteral("-t"), QStringLiteral("int"),
                                          QStringLiteral("-s"), QStringLiteral("1")});
    }
}

} // namespace

std::string Wallpaper::folder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        throw Error(QStringLiteral("Não há pasta de dados do usuário"),
                    Error::Kind::FolderNotFound);
    const QString folder = data + QStringLiteral("/quintaral");
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1").arg(folder),
                    Error::Kind::CannotCreate);
    return withSeparator(folder.toStdString(), '/');
}

void Wallpaper::switchTilingOff(const std::string&)
{
    // These desktops keep the placement beside the picture: apply() replaces a tiled one.
}

void Wallpaper::apply(const std::string& path)
{
    const QString file = QString::fromStdString(path);
    const QString uri = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    switch (currentDesktop()) {
    case Desktop::Gnome:
        setThroughGsettings(QStringLiteral("org.gnome.desktop.background"),
                            QStringLiteral("picture-uri"), uri);
        break;
    case Desktop::Cinnamon:
        setThroughGsettings(QStringLiteral("org.cinnamon.desktop.background"),
                            QStringLiteral("picture-uri"), uri);
        break;
    case Desktop::Mate:
        setThroughGsettings(QStringLiteral("org.mate.background"),
                            QStringLiteral("picture-filename"), file);
        break;
    case Desktop::Kde:
        run(QStringLiteral("plasma-apply-wallpaperimage"), {file});
        break;
    case Desktop::Xfce:
        setThroughXfconf(file);
        break;
    case Desktop::Unknown: {
        const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
        // The path in quotes: the error box's full stop must not read as part of it.
        throw Error(QStringLiteral("Não é possível alterar o papel de parede desta área de "
                                   "trabalho (%1). A imagem foi gravada em \"%2\"")
                        .arg(desktop.isEmpty() ? QStringLiteral("desconhecida") : desktop, file));
    }
    }
}
