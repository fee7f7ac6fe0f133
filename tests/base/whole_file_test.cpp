#include "base/whole_file.h"

#include "base/error.h"
#include "tests/support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#ifndef _WIN32
#include "tests/support/file_size_limit.h"
#endif

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// What the folder holds: a write leaves its file and no temporary one beside it.
QStringList namesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

// The error of the write, or none.
std::optional<Error> failureOf(const QString& path, const QByteArray& bytes,
                               IfExists ifExists = IfExists::Replace)
{
    try {
        writeWholeFile(path, bytes, ifExists);
    } catch (const Error& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

TEST(WholeFile, HoldsExactlyTheBytesWritten)
{
    const struct {
        const char* what;
        QByteArray before; // empty: no file before
        QByteArray bytes;
    } cases[] = {
        {"a new file", {}, "{\\rtf1 a}"},
        {"NUL bytes", {}, QByteArray("a\0b\0", 4)},
        {"nothing at all", {}, {}},
        {"a longer file before", "a much longer text than the new one", "short"},
        {"a shorter file before", "x", QByteArray(70000, 'y')},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("~temp.rtf"));
        if (!c.before.isEmpty())
            writeWholeFile(path, c.before);
        writeWholeFile(path, c.bytes);
        EXPECT_EQ(contentOf(path), c.bytes) << c.what;
        EXPECT_EQ(namesIn(dir), QStringList{QStringLiteral("~temp.rtf")}) << c.what;
    }
}

TEST(WholeFile, AFileThatCannotBeMadeIsCannotCreateWithItsPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a folder")));
    const QString cases[] = {
        dir.filePath(QStringLiteral("no/such/~temp.rtf")),
        // A name that no narrow Windows code page holds is still told, in UTF-8.
        dir.filePath(QStringLiteral("\u03a9mega/~temp.rtf")),
        dir.filePath(QStringLiteral("a folder")),
    };
    for (const QString& path : cases) {
        const std::optional<Error> failure = failureOf(path, "x");
        ASSERT_TRUE(failure) << path.toStdString();
        EXPECT_EQ(failure->kind(), Error::Kind::CannotCreate) << path.toStdString();
        EXPECT_EQ(std::string(failure->what()), "Cannot create file " + path.toStdString());
    }
    EXPECT_EQ(namesIn(dir), QStringList{QStringLiteral("a folder")});
}

TEST(WholeFile, RefusingKeepsWhatIsThere)
{
    QTemporaryDir dir;
    const QString there = dir.filePath(QStringLiteral("there.jpg"));
    writeWholeFile(there, "first");
    const std::optional<Error> failure = failureOf(there, "second", IfExists::Refuse);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), Error::Kind::CannotCreate);
    EXPECT_EQ(contentOf(there), "first");

    const QString fresh = dir.filePath(QStringLiteral("fresh.jpg"));
    writeWholeFile(fresh, "new", IfExists::Refuse);
    EXPECT_EQ(contentOf(fresh), "new");
    EXPECT_EQ(namesIn(dir),
              (QStringList{QStringLiteral("fresh.jpg"), QStringLiteral("there.jpg")}));
#ifndef _WIN32
    // A link that leads nowhere is taken too: it stays a link.
    const QString link = dir.filePath(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), link));
    EXPECT_TRUE(failureOf(link, "x", IfExists::Refuse));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
#endif
}

#ifndef _WIN32
TEST(WholeFile, AWriteThatFailsHalfWayLeavesTheOlderFileWhole)
{
    const QByteArray older(600, 'o');
    const QByteArray newer(4000, 'n');
    for (const bool olderThere : {true, false}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quintaral.bmp"));
        if (olderThere)
            writeWholeFile(path, older);
        std::optional<Error> failure;
        {
            // Room for a part of the new bytes only, as on a disk that fills while it writes.
            const FileSizeLimit limit(1000);
            failure = failureOf(path, newer);
        }
        ASSERT_TRUE(failure) << olderThere;
        EXPECT_EQ(std::string(failure->what()), "Cannot create file " + path.toStdString());
        if (olderThere) {
            EXPECT_EQ(contentOf(path), older);
            EXPECT_EQ(namesIn(dir), QStringList{QStringLiteral("Quintaral.bmp")});
        } else {
            EXPECT_TRUE(namesIn(dir).isEmpty()) << namesIn(dir).join(u' ').toStdString();
        }
    }
}
#endif
