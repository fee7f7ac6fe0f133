#include "data_folder.h"

#include "cp1252.h"
#include "temp_data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string cp(const char* utf8)
{
    return toCp1252(QString::fromUtf8(utf8));
}

// A data folder with the title's layout in mixed case, as a Windows title would ship it.
class DataFolderOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.writeFile("quintaral.ini", "[estados]\n");
        files.writeFile("imagens/AM01.jpg", "am");
        files.writeFile("imagens/ba01.JPG", "ba");
        files.writeFile("imagens historicas/Foto1.JPG", "foto");
        files.writeFile("Trevasc/gravura1.jpg", "gravura");
        files.writeFile("sons/Som01.WAV", "som");
        files.writeFile("dup/Dup.jpg", "Dup");
        files.writeFile("dup/dup.jpg", "dup");
        files.writeFile("dup/DUP.jpg", "DUP");
        files.writeFile(QStringLiteral("Ilustrações/Gravura Ç.jpg"), "cedilha");
        files.writeFile(QStringLiteral("outros/日本.jpg"), "nihon");
        files.writeFile("outros/.oculto.jpg", "hidden");
        QDir().mkpath(files.filePath("vazia"));
    }

    QString under(const QString& relative) const { return files.path() + '/' + relative; }
    QString resolve(std::string_view relative) const { return folder.resolve(relative); }

    TempDataFolder files;
    DataFolder folder{files.path()};
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot open>";
    return file.readAll();
}

} // namespace

TEST(DataFolder, BesideProgram)
{
    EXPECT_EQ(DataFolder::besideProgram().root(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/dados"));
}

TEST(DataFolder, WithoutRootNamesNothing)
{
    EXPECT_EQ(DataFolder().resolve("quintaral.ini"), QString());
    EXPECT_EQ(DataFolder().resolve(""), QString());
}

TEST_F(DataFolderOnDisk, ComponentsFoundWithoutRegardToCase)
{
    struct Case {
        std::string relative;
        QString expected;
    };
    const Case cases[] = {
        {"quintaral.ini", under("quintaral.ini")},
        {"QUINTARAL.INI", under("quintaral.ini")},
        {"Imagens Historicas", under("imagens historicas")},
        {"imagens historicas\\foto1.jpg", under("imagens historicas/Foto1.JPG")},
        {"Imagens Historicas/FOTO1.jpg", under("imagens historicas/Foto1.JPG")},
        {"trevasc", under("Trevasc")},
        {"trevasc\\GRAVURA1.JPG", under("Trevasc/gravura1.jpg")},
        {"imagens\\am01.jpg", under("imagens/AM01.jpg")},
        {"IMAGENS/BA01.jpg", under("imagens/ba01.JPG")},
        {"sons\\som01.wav", under("sons/Som01.WAV")},
        {cp("ILUSTRAÇÕES\\gravura ç.JPG"), under(QStringLiteral("Ilustrações/Gravura Ç.jpg"))},
        {"outros\\.OCULTO.jpg", under("outros/.oculto.jpg")}, // hidden files count too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(resolve(c.relative), c.expected);
    }
}

TEST_F(DataFolderOnDisk, ResolvedFilesOpen)
{
    EXPECT_EQ(contentOf(resolve("imagens historicas\\FOTO1.JPG")), "foto");
    EXPECT_EQ(contentOf(resolve("Trevasc\\Gravura1.jpg")), "gravura");
    EXPECT_EQ(contentOf(resolve(cp("ilustrações/GRAVURA Ç.JPG"))), "cedilha");
}

TEST_F(DataFolderOnDisk, ExactMatchWinsElseFirstInNameOrder)
{
    EXPECT_EQ(resolve("dup\\dup.jpg"), under("dup/dup.jpg"));
    EXPECT_EQ(resolve("dup\\DUP.jpg"), under("dup/DUP.jpg"));
    EXPECT_EQ(resolve("dup\\Dup.jpg"), under("dup/Dup.jpg"));
    // No exact match: "DUP.jpg" < "Dup.jpg" < "dup.jpg" in code-point order.
    EXPECT_EQ(resolve("dup\\dUP.JPG"), under("dup/DUP.jpg"));
    EXPECT_EQ(resolve("DUP\\duP.jpg"), under("dup/DUP.jpg"));
}

TEST_F(DataFolderOnDisk, MissingComponentAndTheRestKeptAsWritten)
{
    struct Case {
        std::string relative;
        QString expected;
    };
    const Case cases[] = {
        {"imagens\\nao existe.JPG", under("imagens/nao existe.JPG")},
        {"Nada\\Outra\\x.jpg", under("Nada/Outra/x.jpg")},
        {"imagens\\Nada\\AM01.JPG", under("imagens/Nada/AM01.JPG")},
        // A file used as a folder: nothing is under it.
        {"quintaral.ini\\x", under("quintaral.ini/x")},
        // Names outside the code page are only found as written.
        {"outros\\??.jpg", under("outros/??.jpg")},
        {"imagens historicas 2", under("imagens historicas 2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        const QString path = resolve(c.relative);
        EXPECT_EQ(path, c.expected);
        QFile file(path);
        EXPECT_FALSE(file.open(QIODevice::ReadOnly));
    }
}

TEST_F(DataFolderOnDisk, EmptyAndDotComponentsSkipped)
{
    struct Case {
        std::string relative;
        QString expected;
    };
    const Case cases[] = {
        {"imagens\\\\am01.jpg", under("imagens/AM01.jpg")},
        {"imagens//\\am01.jpg", under("imagens/AM01.jpg")},
        {"imagens\\.\\am01.jpg", under("imagens/AM01.jpg")},
        {".\\imagens\\am01.jpg", under("imagens/AM01.jpg")},
        {"imagens\\am01.jpg\\", under("imagens/AM01.jpg")},
        {"imagens\\", under("imagens")},
        {"IMAGENS", under("imagens")},
        {"vazia\\", under("vazia")},
        {"", files.path()},
        {".", files.path()},
        {".\\.\\", files.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(resolve(c.relative), c.expected);
    }
}

TEST_F(DataFolderOnDisk, FolderNamedAsAFileDoesNotOpen)
{
    // "imagens\" + an empty file name: the folder itself, which opens as no file.
    const QString path = resolve(std::string("imagens\\") + "");
    EXPECT_EQ(path, under("imagens"));
    QFile file(path);
    EXPECT_FALSE(file.open(QIODevice::ReadOnly));
}

TEST_F(DataFolderOnDisk, PathsOutsideTheFolderNameNothing)
{
    const std::string cases[] = {
        "..",
        "..\\dados\\quintaral.ini",
        "../dados/quintaral.ini",
        "imagens\\..\\quintaral.ini",
        "imagens/../../etc/passwd",
        "nada\\..",
        "imagens\\..\\",
        "...",
        "imagens\\...\\x",
        ". .",
        ".. ",
        "..\\",
        "\\quintaral.ini",
        "/quintaral.ini",
        "/etc/passwd",
        "\\\\server\\share\\x.jpg",
        "//server/share",
        "C:\\Windows\\win.ini",
        "c:x.jpg",
        "Z:",
        std::string("imagens\\am01.jpg\0.txt", 21),
    };
    for (const std::string& relative : cases) {
        SCOPED_TRACE(relative);
        EXPECT_EQ(resolve(relative), QString());
    }
}

TEST_F(DataFolderOnDisk, NamesThatOnlyLookLikeDrivesOrDots)
{
    files.writeFile("1:2.jpg", "colon");
    files.writeFile("..x/a.jpg", "dots");
    EXPECT_EQ(resolve("1:2.JPG"), under("1:2.jpg"));
    EXPECT_EQ(resolve("..X\\A.JPG"), under("..x/a.jpg"));
    EXPECT_EQ(resolve("a.b..c"), under("a.b..c"));
}
