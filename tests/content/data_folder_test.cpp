#include "content/data_folder.h"

#include "tests/support/cp1252_text.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string cp(const char* utf8)
{
    return cp1252FromUtf8(utf8);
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
        files.writeFile("Ilustrações/Gravura Ç.jpg", "cedilha");
        files.writeFile("outros/日本.jpg", "nihon");
        files.writeFile("outros/.oculto.jpg", "hidden");
        files.makeFolder("vazia");
    }

    // The path as the folder gives it: the names on disk, the system's separators.
    fs::path under(std::string_view relative) const { return files.filePath(relative); }
    fs::path resolve(std::string_view relative) const { return folder.resolve(relative); }

    TempFolder files;
    DataFolder folder{files.path()};
};

std::string contentOf(const fs::path& path)
{
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    if (!fs::is_regular_file(path, error) || !file)
        return "<cannot open>";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool opens(const fs::path& path)
{
    return contentOf(path) != "<cannot open>";
}

} // namespace

TEST(DataFolder, BesideProgram)
{
    EXPECT_EQ(DataFolder::besideProgram(fs::path("prog")).root(), fs::path("prog") / "dados");
}

TEST(DataFolder, BesideProgramInAnyCase)
{
    TempFolder program;
    const struct {
        const char* onDisk;
        const char* found;
    } cases[] = {{"Dados", "Dados"}, {"DADOS", "DADOS"}, {"dados", "dados"}, {"dado", "dados"}};
    for (const auto& c : cases) {
        const fs::path folder = program.parent() / "programa" / c.onDisk;
        fs::create_directories(folder);
        std::ofstream(folder / "quintaral.ini") << "[estados]\n";
        const DataFolder data = DataFolder::besideProgram(folder.parent_path());
        EXPECT_EQ(data.root(), folder.parent_path() / c.found) << c.onDisk;
        if (std::string_view(c.found) == c.onDisk) {
            EXPECT_TRUE(opens(data.resolve("QUINTARAL.INI"))) << c.onDisk;
        }
        fs::remove_all(folder.parent_path());
    }
}

TEST(DataFolder, WithoutRootNamesNothing)
{
    EXPECT_EQ(DataFolder().resolve("quintaral.ini"), fs::path());
    EXPECT_EQ(DataFolder().resolve(""), fs::path());
}

TEST_F(DataFolderOnDisk, ComponentsFoundWithoutRegardToCase)
{
    struct Case {
        std::string relative;
        fs::path expected;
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
        {cp("ILUSTRAÇÕES\\gravura ç.JPG"), under("Ilustrações/Gravura Ç.jpg")},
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

// Names that differ only in case can share a folder only where the file system tells them apart.
#ifndef _WIN32
TEST_F(DataFolderOnDisk, ExactMatchWinsElseFirstInNameOrder)
{
    files.writeFile("dup/Dup.jpg", "Dup");
    files.writeFile("dup/dup.jpg", "dup");
    files.writeFile("dup/DUP.jpg", "DUP");
    EXPECT_EQ(resolve("dup\\dup.jpg"), under("dup/dup.jpg"));
    EXPECT_EQ(resolve("dup\\DUP.jpg"), under("dup/DUP.jpg"));
    EXPECT_EQ(resolve("dup\\Dup.jpg"), under("dup/Dup.jpg"));
    // No exact match: "DUP.jpg" < "Dup.jpg" < "dup.jpg" in code-point order.
    EXPECT_EQ(resolve("dup\\dUP.JPG"), under("dup/DUP.jpg"));
    EXPECT_EQ(resolve("DUP\\duP.jpg"), under("dup/DUP.jpg"));
}
#endif

TEST_F(DataFolderOnDisk, MissingComponentAndTheRestKeptAsWritten)
{
    struct Case {
        std::string relative;
        fs::path expected;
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
        const fs::path path = resolve(c.relative);
        EXPECT_EQ(path, c.expected);
        EXPECT_FALSE(opens(path));
    }
}

TEST_F(DataFolderOnDisk, EmptyAndDotComponentsSkipped)
{
    struct Case {
        std::string relative;
        fs::path expected;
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
    const fs::path path = resolve(std::string("imagens\\") + "");
    EXPECT_EQ(path, under("imagens"));
    EXPECT_FALSE(opens(path));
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
        EXPECT_EQ(resolve(relative), fs::path());
    }
}

TEST_F(DataFolderOnDisk, WindowsDevicesNameNothing)
{
    // Each names a device in every folder on Windows, whatever its case or extension.
    const std::string cases[] = {
        "CON",  "con.jpg",  "sons\\Nul.wav", "imagens\\aux",        "PRN.txt",
        "COM1", "lpt9.jpg", "CON .jpg",      "imagens\\com3.x.jpg",
    };
    for (const std::string& relative : cases) {
        SCOPED_TRACE(relative);
        EXPECT_EQ(resolve(relative), fs::path());
    }
    // Names that only begin like one are ordinary.
    for (const char* name : {"console.jpg", "COM10.jpg", "COM0.jpg", "nula.wav", "xcon.jpg"})
        EXPECT_EQ(resolve(name), under(name)) << name;
}

TEST_F(DataFolderOnDisk, NamesThatOnlyLookLikeDrivesOrDots)
{
#ifndef _WIN32 // Windows allows no ":" in a file name
    files.writeFile("1:2.jpg", "colon");
    EXPECT_EQ(resolve("1:2.JPG"), under("1:2.jpg"));
#endif
    files.writeFile("..x/a.jpg", "dots");
    EXPECT_EQ(resolve("..X\\A.JPG"), under("..x/a.jpg"));
    EXPECT_EQ(resolve("a.b..c"), under("a.b..c"));
}

#ifndef _WIN32 // links need rights that a Windows user seldom has
// A title is passed around with its links: those that stay inside it are followed, those that
// lead out of it name no file, however they are reached.
TEST_F(DataFolderOnDisk, LinksAreFollowedOnlyWhileTheyStayInside)
{
    TempFolder outside;
    outside.writeFile("fotos/AM01.jpg", "outside");
    outside.writeFile("segredo.txt", "secret");
    const auto link = [&](const fs::path& target, std::string_view name) {
        fs::create_symlink(target, under(name));
    };
    link("AM01.jpg", "imagens/copia.jpg");
    link("../Trevasc", "imagens/gravuras");
    link(under("sons"), "imagens/sons");
    link(outside.filePath("fotos/AM01.jpg"), "imagens/fora.jpg");
    link(outside.filePath("fotos"), "imagens/fotos");
    link("../../../" + outside.parent().filename().string() + "/dados/segredo.txt",
         "imagens/relativo.txt");
    link("/dev/zero", "imagens/zero.jpg");
    link("ciclo2", "imagens/ciclo1");
    link("ciclo1", "imagens/ciclo2");
    link(outside.filePath("nada.jpg"), "imagens/pendente.jpg");

    EXPECT_EQ(contentOf(resolve("imagens\\copia.jpg")), "am");
    EXPECT_EQ(contentOf(resolve("imagens\\GRAVURAS\\gravura1.jpg")), "gravura");
    EXPECT_EQ(contentOf(resolve("imagens\\sons\\som01.wav")), "som");
    for (const char* relative :
         {"imagens\\fora.jpg", "imagens\\fotos\\AM01.jpg", "imagens\\fotos\\nada.jpg",
          "imagens\\fotos", "imagens\\relativo.txt", "imagens\\zero.jpg", "imagens\\ciclo1",
          "imagens\\ciclo1\\x.jpg", "imagens\\pendente.jpg"}) {
        SCOPED_TRACE(relative);
        EXPECT_EQ(resolve(relative), fs::path());
    }
}

// The data folder itself may be a link, as an installed title's is.
TEST(DataFolder, AFolderThatIsALinkResolvesInsideItsTarget)
{
    TempFolder files;
    files.writeFile("imagens/a.jpg", "a");
    TempFolder program;
    const fs::path linked = program.parent() / "linked";
    fs::create_symlink(files.path(), linked);
    const DataFolder folder(linked);
    EXPECT_EQ(folder.resolve("IMAGENS\\A.JPG"), linked / "imagens" / "a.jpg");
    EXPECT_EQ(contentOf(folder.resolve("imagens\\a.jpg")), "a");
}
#endif

#ifdef _WIN32
TEST_F(DataFolderOnDisk, WindowsPathsKeepTheDriveAndUseBackslashes)
{
    const fs::path& root = folder.root();
    ASSERT_TRUE(root.has_root_name()) << root; // "C:"
    const fs::path resolved = resolve("IMAGENS/am01.JPG");
    EXPECT_EQ(resolved.native(), root.native() + L"\\imagens\\AM01.jpg");
    EXPECT_EQ(contentOf(resolved), "am");
    // A root given with forward slashes, as Qt writes paths, gives the same paths.
    const DataFolder slashed{fs::path(root.generic_wstring())};
    EXPECT_EQ(slashed.root().native(), root.native());
    EXPECT_EQ(slashed.resolve("imagens\\am01.jpg").native(), resolved.native());
}

TEST(DataFolder, BesideProgramOnADrive)
{
    EXPECT_EQ(DataFolder::besideProgram("C:\\").root().native(), L"C:\\dados");
    EXPECT_EQ(DataFolder::besideProgram("D:/Titulos/Brasil").root().native(),
              L"D:\\Titulos\\Brasil\\dados");
    EXPECT_EQ(DataFolder(L"C:\\dados").resolve("C:\\Windows\\win.ini"), fs::path());
}
#endif
