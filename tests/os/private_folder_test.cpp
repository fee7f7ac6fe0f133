#include "os/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Runs the test body with the user's runtime folder and temporary folder as given.
class Environment {
public:
    Environment(const QByteArray& runtime, const QByteArray& temp)
        : runtime_(qgetenv("XDG_RUNTIME_DIR")), temp_(qgetenv("TMPDIR"))
    {
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("TMPDIR", temp);
    }
    ~Environment()
    {
        qputenv("XDG_RUNTIME_DIR", runtime_);
        qputenv("TMPDIR", temp_);
    }

private:
    QByteArray runtime_;
    QByteArray temp_;
};

QString ourName()
{
    return QStringLiteral("quintaral-%1").arg(::getuid());
}

} // namespace

TEST(PrivateFolder, TheUsersRuntimeFolderServesAsItIs)
{
    QTemporaryDir runtime;
    Environment environment(runtime.path().toLocal8Bit(), "/nonexistent");
    EXPECT_EQ(privateFolder(), runtime.path().toStdString());
}

TEST(PrivateFolder, WithoutARuntimeFolderOneOfOursIsMadeUnderTheTemporaryFolder)
{
    QTemporaryDir temp;
    Environment environment("", temp.path().toLocal8Bit() + "/");
    const std::string folder = privateFolder();
    EXPECT_EQ(folder, QDir(temp.path()).filePath(ourName()).toStdString());
    EXPECT_EQ(QFileInfo(QString::fromStdString(folder)).permissions() & 0x0077, 0);
    // A second call finds the folder it made.
    EXPECT_EQ(privateFolder(), folder);
}

TEST(PrivateFolder, AFolderOthersCanEnterOrALinkIsRefused)
{
    QTemporaryDir temp;
    Environment environment("", temp.path().toLocal8Bit());
    const QString ours = QDir(temp.path()).filePath(ourName());

    ASSERT_TRUE(QDir().mkdir(ours));
    QFile::setPermissions(ours, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    | QFile::ReadOther | QFile::ExeOther);
    EXPECT_EQ(privateFolder(), "");

    ASSERT_TRUE(QDir().rmdir(ours));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), ours));
    EXPECT_EQ(privateFolder(), "");
}
