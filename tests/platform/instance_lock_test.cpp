#include "instance_lock.h"

#include "qt_printers.h"
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(InstanceLock, SecondHolderOfTheSameNameFindsItTaken)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());

    EXPECT_EQ(InstanceLock::acquire(QStringLiteral("QuintaralTestLock")),
              InstanceLock::Outcome::Acquired);
    EXPECT_EQ(InstanceLock::acquire(QStringLiteral("QuintaralTestLock")),
              InstanceLock::Outcome::AlreadyExists);
    EXPECT_EQ(InstanceLock::acquire(QStringLiteral("QuintaralOtherLock")),
              InstanceLock::Outcome::Acquired);
    EXPECT_TRUE(QFile::exists(runtime.filePath(QStringLiteral("QuintaralTestLock"))));

    qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(InstanceLock, LockNameThatIsALinkIsNotFollowed)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString victim = runtime.filePath(QStringLiteral("victim"));
    QFile::link(victim, runtime.filePath(QStringLiteral("QuintaralLinked")));
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());

    EXPECT_EQ(InstanceLock::acquire(QStringLiteral("QuintaralLinked")),
              InstanceLock::Outcome::Unavailable);
    EXPECT_FALSE(QFile::exists(victim));

    qputenv("XDG_RUNTIME_DIR", saved);
}
