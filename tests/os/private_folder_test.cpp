#include "os/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Runs the test body with the user's runtime, cache and home folders as given.
class Environment {
public:
    Environment(const QByteArray& runtime, const QByteArray& cache, const QByteArray& home = {})
    {
        set("XDG_RUNTIME_DIR", runtime);
        set("XDG_CACHE_HOME", cache);
        set("HOME", home.isNull() ? qgetenv("HOME") : home);
    }
    ~Environment()
    {
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

private:
    void set(const char* name, const QByteArray& value)
    {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value);
    }
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

TEST(PrivateFolder, TheUsersRuntimeFolderServesAsItIs)
{
    QTemporaryDir runtime;
    Environment environment(runtime.path().toLocal8Bit(), "/nonexistent");
    EXPECT_EQ(privateFolder(), runtime.path().toStdString());
}

TEST(PrivateFolder, WithoutARuntimeFolderOfOurOwnOneIsMadeInTheUsersCacheFolder)
{
    QTemporaryDir cache;
    QTemporaryDir shared;
    QFile::setPermissions(shared.path(), ownerOnly | QFile::ReadOther | QFile::ExeOther);
    for (const QByteArray& runtime : {QByteArray(), QByteArray("/nonexistent"),
                                      shared.path().toLocal8Bit()}) {
        SCOPED_TRACE(runtime.toStdString());
        Environment environment(runtime, cache.path().toLocal8Bit() + "/");
        const std::string folder = privateFolder();
        EXPECT_EQ(folder, QDir(cache.path()).filePath(QStringLiteral("quintaral")).toStdString());
        EXPECT_EQ(QFileInfo(QString::fromStdString(folder)).permissions() & 0x0077, 0);
        // A second call finds the folder it made.
        EXPECT_EQ(privateFolder(), folder);
    }
}

TEST(PrivateFolder, WithoutACacheFolderSettingItIsTheOneInTheHomeFolder)
{
    QTemporaryDir home;
    Environment environment("", "", home.path().toLocal8Bit());
    const std::string folder = privateFolder();
    EXPECT_EQ(folder, QDir(home.path()).filePath(QStringLiteral(".cache/quintaral")).toStdString());
    EXPECT_EQ(QFileInfo(QDir(home.path()).filePath(QStringLiteral(".cache"))).permissions() & 0x0077,
              0);
}

TEST(PrivateFolder, AFolderOthersCanEnterOrALinkIsRefused)
{
    QTemporaryDir cache;
    Environment environment("", cache.path().toLocal8Bit());
    const QString ours = QDir(cache.path()).filePath(QStringLiteral("quintaral"));

    ASSERT_TRUE(QDir().mkdir(ours));
    QFile::setPermissions(ours, ownerOnly | QFile::ReadOther | QFile::ExeOther);
    EXPECT_EQ(privateFolder(), "");

    ASSERT_TRUE(QDir().rmdir(ours));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), ours));
    EXPECT_EQ(privateFolder(), "");

    // Nor a cache folder that others may write in: they could swap what it holds.
    ASSERT_TRUE(QFile::remove(ours));
    QFile::setPermissions(cache.path(), ownerOnly | QFile::WriteOther | QFile::ExeOther);
    EXPECT_EQ(privateFolder(), "");
}
