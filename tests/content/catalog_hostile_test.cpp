// Catalogue files that no title ships: each must read sensibly and never crash or hang.
#include "content/catalog.h"

#include "base/file_limits.h"

#include "tests/support/real_part.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Lines = std::vector<std::string>;

// The bytes of a literal, NULs included.
template <size_t N> std::string bytesOf(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

class CatalogHostile : public ::testing::Test {
protected:
    void SetUp() override { catalog.OpenCatalog(files.filePath("quintaral.ini")); }
    void writeBytes(const std::string& bytes) { files.writeFile("quintaral.ini", bytes); }
    Lines sectionLines(std::string_view section) const
    {
        Lines lines;
        catalog.ReadSectionLines(section, lines);
        return lines;
    }
    // Every kind of read of a section: none may crash, whatever the file holds.
    void readEverything(std::string_view section) const
    {
        catalog.ReadCatalogValue(section, "1", "d");
        catalog.ReadNumberedList(section, "");
        sectionLines(section);
    }

    TempFolder files;
    Catalog catalog;
};

} // namespace

TEST_F(CatalogHostile, EmptyFile)
{
    writeBytes("");
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
    EXPECT_TRUE(catalog.ReadNumberedList("s", "").empty());
    EXPECT_TRUE(sectionLines("s").empty());
}

TEST_F(CatalogHostile, OnlyLineEndsAndBlanks)
{
    writeBytes("\r\r\n\n \t \r\n\x1a\x1a");
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
    EXPECT_TRUE(sectionLines("s").empty());
}

TEST_F(CatalogHostile, NoSections)
{
    writeBytes("1=a\n2=b\nk=v\n");
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
    EXPECT_EQ(catalog.ReadCatalogValue("", "k", "d"), "d");
    EXPECT_TRUE(catalog.ReadNumberedList("s", "").empty());
    EXPECT_TRUE(sectionLines("").empty());
}

TEST_F(CatalogHostile, BracketsOnly)
{
    writeBytes("[\n]\n[]\n[[[[\n]]]]\n[]]\n[s]\n[\n1=a\n");
    EXPECT_EQ(catalog.ReadNumberedList("s", ""), Lines{"a"});
    EXPECT_EQ(catalog.ReadCatalogValue("]", "k", "d"), "d");
    readEverything("[");
    readEverything("]");
}

TEST_F(CatalogHostile, NulEndsTheContentOfItsLine)
{
    // The rule: a NUL byte ends the content of its line; the next line is read as usual.
    writeBytes(bytesOf("[s]\nk=ab\0cd\nj=w\n\0[t]\nl\0=x\n[u\0]\nm=y\n1=\0one\n"));
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", ""), "ab");
    EXPECT_EQ(catalog.ReadCatalogValue("s", "j", ""), "w");
    EXPECT_EQ(catalog.ReadCatalogValue("t", "l", "d"), "d"); // "\0[t]" is no header
    EXPECT_EQ(catalog.ReadCatalogValue("s", "l", "d"), "d"); // "l" lost its "="
    EXPECT_EQ(catalog.ReadCatalogValue("s", "m", ""), "y");  // "[u" is no header either
    EXPECT_EQ(catalog.ReadCatalogValue("s", "1", "d"), "");
    EXPECT_EQ(sectionLines("s"), (Lines{"k=ab", "j=w", "m=y"}));
}

TEST_F(CatalogHostile, NulInsideTheHeader)
{
    writeBytes(bytesOf("[s\0x]\nk=v\n[t]\0\nk=w\n"));
    EXPECT_EQ(catalog.ReadCatalogValue("t", "k", "d"), "w");
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
}

TEST_F(CatalogHostile, FileOfNuls)
{
    writeBytes(std::string(100000, '\0'));
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
    readEverything("s");
}

TEST_F(CatalogHostile, BinaryFile)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(200000, '\0');
        for (char& c : bytes)
            c = char(random());
        // Sprinkle in the characters that matter to the format.
        for (int i = 0; i < 5000; ++i)
            bytes[random() % bytes.size()] = "[]=\n\r;\"'"[random() % 8];
        writeBytes(bytes);
        readEverything("s");
        readEverything(bytes.substr(1000, 3));
    }
}

TEST_F(CatalogHostile, LinesOf100000Characters)
{
    const std::string longName(100000, 'n');
    const std::string longValue(100000, 'v');
    writeBytes("[" + longName + "]\n" + longName + "=" + longValue + "\n1=" + longValue + "\n"
               + std::string(100000, ' ') + "2=" + longValue + std::string(100000, '\t') + "\n"
               + std::string(100000, 'x') + "\n[s]\nk=" + longValue + "\n");
    EXPECT_EQ(catalog.ReadCatalogValue(longName, longName, ""), std::string(2047, 'v'));
    EXPECT_EQ(catalog.ReadNumberedList(longName, ""),
              (Lines{std::string(2047, 'v'), std::string(2047, 'v')}));
    // The 100,000-byte name does not fit the key listing; nothing after it is listed.
    EXPECT_TRUE(sectionLines(longName).empty());
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", ""), std::string(2047, 'v'));
    EXPECT_EQ(sectionLines("s"), Lines{"k=" + std::string(2047, 'v')});
}

TEST_F(CatalogHostile, FileThatIsAFolder)
{
    files.makeFolder("pasta.ini");
    catalog.OpenCatalog(files.filePath("pasta.ini"));
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
    EXPECT_TRUE(catalog.ReadNumberedList("s", "").empty());
    EXPECT_TRUE(sectionLines("s").empty());
    catalog.OpenCatalog(files.path());
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
}

TEST_F(CatalogHostile, EmptyPath)
{
    catalog.OpenCatalog({});
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
    EXPECT_TRUE(sectionLines("s").empty());
}

#ifndef _WIN32
TEST_F(CatalogHostile, PipeDoesNotBlock)
{
    ASSERT_EQ(::mkfifo(files.filePath("pipe.ini").c_str(), 0600), 0);
    catalog.OpenCatalog(files.filePath("pipe.ini"));
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
    EXPECT_TRUE(sectionLines("s").empty());
}

TEST_F(CatalogHostile, DeviceIsNoCatalogue)
{
    catalog.OpenCatalog("/dev/zero");
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
    EXPECT_TRUE(catalog.ReadNumberedList("s", "").empty());
}

TEST_F(CatalogHostile, UnreadableFile)
{
    SKIP_UNLESS_UNPRIVILEGED();
    writeBytes("[s]\nk=v\n");
    std::filesystem::permissions(files.filePath("quintaral.ini"),
                                 std::filesystem::perms::owner_write);
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
    EXPECT_TRUE(sectionLines("s").empty());
}

TEST_F(CatalogHostile, LinkToTheCatalogue)
{
    writeBytes("[s]\nk=v\n");
    std::filesystem::create_symlink(files.filePath("quintaral.ini"), files.filePath("link.ini"));
    catalog.OpenCatalog(files.filePath("link.ini"));
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "v");
}
#endif

TEST_F(CatalogHostile, HugeNumberedListWrittenBackwards)
{
    // 100,000 numbered keys, written backwards, read whole in one pass.
    std::string ini = "[s]\n";
    for (int n = 100000; n >= 1; --n)
        ini += std::to_string(n) + "=item " + std::to_string(n) + "\n";
    writeBytes(ini);
    const Lines items = catalog.ReadNumberedList("s", "");
    ASSERT_EQ(items.size(), 100000u);
    EXPECT_EQ(items.back(), "item 100000");
    const Lines lines = sectionLines("s");
    // "100000" takes 7 bytes, then 2,729 five-digit names 6 each: 1 + 7 + 16,374 = 16,382.
    ASSERT_EQ(lines.size(), 2730u);
    EXPECT_EQ(lines.front(), "100000=item 100000");
}

TEST_F(CatalogHostile, ManyDistinctShortKeys)
{
    // The key listing holds up to 8,191 names; every one is read and placed.
    std::string ini = "[s]\n";
    for (int i = 0; i < 200000; ++i)
        ini += "k" + std::to_string(i % 9000) + "=" + std::to_string(i) + "\n";
    writeBytes(ini);
    const Lines lines = sectionLines("s");
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "k0=0");
}

TEST_F(CatalogHostile, RealisticCatalogueReadClickAfterClick)
{
    // About 1,000 lines, as a real title has; a click does dozens of reads, each of the file.
    std::string ini = "[estados]\n";
    for (int s = 0; s < 27; ++s)
        ini += "E" + std::to_string(s) + "=Estado " + std::to_string(s) + "\n";
    ini += "[conectivos]\n";
    for (int s = 0; s < 27; ++s)
        ini += "E" + std::to_string(s) + "=do\n";
    for (int s = 0; s < 27; ++s) {
        ini += "[Estado " + std::to_string(s) + "]\n";
        for (int p = 1; p <= 15; ++p)
            ini += "Paisagem" + std::to_string(p) + "=Paisagem " + std::to_string(p)
                   + " do estado\nfigura" + std::to_string(p) + "=e" + std::to_string(s) + "_"
                   + std::to_string(p) + ".jpg\n";
    }
    writeBytes(ini);
    for (int click = 0; click < 100; ++click) {
        Lines states;
        catalog.ReadSectionLines("estados", states);
        ASSERT_EQ(states.size(), 27u);
        const Lines pictures = catalog.ReadNumberedList("Estado 26", "Paisagem");
        ASSERT_EQ(pictures.size(), 15u);
        for (int p = 1; p <= 15; ++p)
            ASSERT_FALSE(
                catalog.ReadCatalogValue("Estado 26", "figura" + std::to_string(p), "").empty());
        ASSERT_EQ(catalog.ReadCatalogValue("conectivos", "E26", "de"), "do");
    }
}

// Past its limit the catalogue is refused from its size alone (here a sparse file of 600 MB):
// it reads as empty, as an unreadable one does.
TEST_F(CatalogHostile, FileLargerThanTheLimitReadsAsEmpty)
{
    writeBytes("[s]\nk=v\n1=a\n");
    std::filesystem::resize_file(files.filePath("quintaral.ini"), 600'000'000);
    EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), "d");
    EXPECT_TRUE(catalog.ReadNumberedList("s", "").empty());
    EXPECT_TRUE(sectionLines("s").empty());
    EXPECT_TRUE(catalog.listStored().empty());
    EXPECT_EQ(catalog.problem(), RegularFile::Problem::TooLarge);
}

// The content is read again only when the file changed, and every change is seen: a new size, a
// new file put in its place, and a rewrite of the same size at once, within the resolution of
// the file's time stamp.
TEST_F(CatalogHostile, EveryChangeOfTheFileIsSeen)
{
    // A stamp as a file system of two-second times keeps it, the present second.
    const auto wholeSecond =
        std::chrono::floor<std::chrono::seconds>(std::filesystem::file_time_type::clock::now());
    const struct {
        const char* name;
        std::function<void()> change;
        const char* value;
    } steps[] = {
        {"first", [&] { writeBytes("[s]\nk=one\n"); }, "one"},
        {"same size at once", [&] { writeBytes("[s]\nk=two\n"); }, "two"},
        {"longer", [&] { writeBytes("[s]\nk=three\n"); }, "three"},
        {"another file in its place",
         [&] {
             files.writeFile("new.ini", "[s]\nk=four!\n");
             std::filesystem::rename(files.filePath("new.ini"), files.filePath("quintaral.ini"));
         },
         "four!"},
        {"stamped in whole seconds",
         [&] {
             writeBytes("[s]\nk=six\n");
             std::filesystem::last_write_time(files.filePath("quintaral.ini"), wholeSecond);
         },
         "six"},
        {"same size, same whole-second stamp",
         [&] {
             writeBytes("[s]\nk=ten\n");
             std::filesystem::last_write_time(files.filePath("quintaral.ini"), wholeSecond);
         },
         "ten"},
        {"removed", [&] { std::filesystem::remove(files.filePath("quintaral.ini")); }, "d"},
        {"back", [&] { writeBytes("[s]\nk=five\n"); }, "five"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), step.value);
        EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"), step.value);
    }
}

// Catalogues of an odd shape inside the size limit read by the same rules as small ones: a value
// line of many megabytes, lists of millions of numbered entries, hundreds of thousands of
// sections, one key repeated hundreds of thousands of times. The index behind the reads keeps only
// the first section of a name and the first entry of a key in it.
TEST_F(CatalogHostile, LargeShapesInsideTheLimitReadByTheSameRules)
{
    const size_t limit = FileLimits::catalogue;
    const struct {
        const char* name;
        std::function<std::string()> make;
        std::function<void()> check;
    } cases[] = {
        {"a value line of 15 MB",
         [] { return "[s]\nk= \"" + std::string(15'000'000, 'x') + "\" \nafter=1\n"; },
         [&] {
             EXPECT_EQ(catalog.ReadCatalogValue("s", "k", "d"),
                       std::string(Catalog::maxValueLength, 'x'));
             EXPECT_EQ(catalog.ReadCatalogValue("S", "AFTER", "d"), "1");
             EXPECT_EQ(sectionLines("s").size(), 2u);
         }},
        {"a million and a half numbered hymns",
         [] {
             std::string text = "[Hinos]\n";
             for (size_t n = 1; n <= 1'500'000; ++n)
                 text += std::to_string(n) + "=h\n";
             return text;
         },
         [&] {
             const Lines hymns = catalog.ReadNumberedList("hinos", "");
             ASSERT_EQ(hymns.size(), 1'500'000u);
             EXPECT_EQ(hymns.back(), "h");
             EXPECT_EQ(catalog.ReadCatalogValue("Hinos", "1499999", "d"), "h");
             EXPECT_EQ(catalog.ReadCatalogValue("Hinos", "1500001", "d"), "d");
         }},
        {"a numbered list with a gap near its end",
         [] {
             std::string text = "[mapas]\n";
             for (size_t n = 1; n <= 1'000'000; ++n)
                 if (n != 999'000)
                     text += "figura" + std::to_string(n) + "=m\n";
             return text;
         },
         [&] { EXPECT_EQ(catalog.ReadNumberedList("mapas", "FIGURA").size(), 998'999u); }},
        {"300,000 sections, the first name again at the end",
         [] {
             std::string text;
             for (size_t n = 0; n < 300'000; ++n)
                 text +=
                     "[state " + std::to_string(n) + "]\nPaisagem1=p" + std::to_string(n) + "\n";
             return text + "[STATE 0]\nPaisagem1=later\nfigura1=later\n";
         },
         [&] {
             EXPECT_EQ(catalog.ReadCatalogValue("state 0", "paisagem1", "d"), "p0");
             EXPECT_EQ(catalog.ReadCatalogValue("state 0", "figura1", "d"), "d");
             EXPECT_EQ(catalog.ReadCatalogValue("state 299999", "Paisagem1", "d"), "p299999");
             EXPECT_EQ(catalog.ReadNumberedList("State 123456", "paisagem"), Lines{"p123456"});
             EXPECT_EQ(catalog.listStored().size(), 300'001u);
         }},
        {"one key 700,000 times",
         [] {
             std::string text = "[estados]\n";
             for (size_t n = 0; n < 700'000; ++n)
                 text += "AM=Amazonas " + std::to_string(n) + "\n";
             return text + "BA=Bahia\n";
         },
         [&] {
             EXPECT_EQ(catalog.ReadCatalogValue("estados", "am", "d"), "Amazonas 0");
             EXPECT_EQ(catalog.ReadCatalogValue("estados", "ba", "d"), "Bahia");
             // The key listing fills its room with the one name: one line.
             EXPECT_EQ(sectionLines("estados"), Lines{"AM=Amazonas 0"});
         }},
        {"a state list of 600,000 entries",
         [] {
             std::string text = "[estados]\n";
             for (size_t n = 0; n < 600'000; ++n)
                 text += "S" + std::to_string(n) + "=State " + std::to_string(n) + "\n";
             return text;
         },
         [&] {
             // As many lines as names fit in the key listing's room, each with its own value.
             size_t used = 1, fit = 0;
             while (used + ("S" + std::to_string(fit)).size() + 1 <= Catalog::keyListRoom)
                 used += ("S" + std::to_string(fit++)).size() + 1;
             const Lines lines = sectionLines("estados");
             ASSERT_EQ(lines.size(), fit);
             EXPECT_EQ(lines.back(),
                       "S" + std::to_string(fit - 1) + "=State " + std::to_string(fit - 1));
             EXPECT_EQ(catalog.ReadCatalogValue("estados", "s599999", "d"), "State 599999");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.make();
        ASSERT_LT(text.size(), limit);
        writeBytes(text);
        c.check();
    }
}
