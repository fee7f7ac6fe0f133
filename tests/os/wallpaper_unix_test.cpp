#include "os/wallpaper.h"

#include "base/error.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString schema = QStringLiteral("org.gnome.desktop.background");

QString gsettings(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("gsettings"), arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The GNOME desktop's settings in a keyfile of the test's own, as gsettings keeps them.
class GnomeWallpaper : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    }
    void TearDown() override
    {
        for (const char* name : {"XDG_CONFIG_HOME", "GSETTINGS_BACKEND", "XDG_CURRENT_DESKTOP"})
            qunsetenv(name);
    }

    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("Quintaral.bmp"));
};

} // namespace

TEST_F(GnomeWallpaper, OnlyATiledPlacementOrNoneIsReplacedAndBothStylesShowThePicture)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"'wallpaper'", "'centered'"}, {"'none'", "'centered'"},       {"'zoom'", "'zoom'"},
        {"'scaled'", "'scaled'"},      {"'stretched'", "'stretched'"}, {"'spanned'", "'spanned'"},
        {"'centered'", "'centered'"},
    };
    const QString uri =
        QStringLiteral("'%1'").arg(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    for (const auto& c : cases) {
        gsettings({QStringLiteral("set"), schema, QStringLiteral("picture-options"),
                   QLatin1String(c.before)});
        ASSERT_EQ(gsettings({QStringLiteral("get"), schema, QStringLiteral("picture-options")}),
                  QLatin1String(c.before));
        Wallpaper::switchTilingOff(config.path().toStdString());
        Wallpaper::apply(file.toStdString());
        EXPECT_EQ(gsettings({QStringLiteral("get"), schema, QStringLiteral("picture-options")}),
                  QLatin1String(c.after))
            << c.before;
        EXPECT_EQ(gsettings({QStringLiteral("get"), schema, QStringLiteral("picture-uri")}), uri);
        EXPECT_EQ(gsettings({QStringLiteral("get"), schema, QStringLiteral("picture-uri-dark")}),
                  uri);
    }
}

TEST_F(GnomeWallpaper, UnknownDesktopNamesTheSavedFileInQuotes)
{
    qputenv("XDG_CURRENT_DESKTOP", "Enlightenment");
    try {
        Wallpaper::apply(file.toStdString());
        ADD_FAILURE() << "an unknown desktop took the wallpaper";
    } catch (const Error& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("(Enlightenment)")))
            << error.text().toStdString();
        EXPECT_TRUE(error.text().endsWith(QLatin1Char('"') + file + QLatin1Char('"')))
            << error.text().toStdString();
    }
}
