#include "content/text_collection.h"

#include "base/cp1252.h"
#include "base/error.h"
#include "tests/support/real_part.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <random>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::string pathIn(const TempFolder& dir, const char* name)
{
    return dir.filePath(name).string();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(file.write(bytes.data(), std::streamsize(bytes.size())).flush());
}

std::string errorOf(const auto& call)
{
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

std::optional<Error::Kind> kindOf(const auto& call)
{
    try {
        call();
    } catch (const Error& e) {
        return e.kind();
    }
    return std::nullopt;
}

// The section of key in collection, searched as the extraction searches it.
std::optional<std::string> sectionOf(const std::string& collection, const std::string& key)
{
    const std::string upper = upperCp1252(collection);
    const auto section =
        TextCollection::findSection(collection, upper, upperCp1252("[" + key + "]"));
    if (!section)
        return std::nullopt;
    return std::string(*section);
}

} // namespace

TEST(TextCollection, RawReadTakesTheFileUpToItsFirstNulWhateverItsSize)
{
    TempFolder dir;
    const std::string path = pathIn(dir, "quintaral.rtf");

    // Far beyond any fixed buffer: a collection of any size is read whole.
    std::string big(3'000'000, 'a');
    big.back() = 'z';
    writeBytes(path, big);
    EXPECT_EQ(TextCollection::readRaw(path), big);

    writeBytes(path, std::string("{\\rtf1 [a] one\0[b] two}", 23));
    EXPECT_EQ(TextCollection::readRaw(path), "{\\rtf1 [a] one");

    writeBytes(path, "");
    EXPECT_EQ(TextCollection::readRaw(path), "");
}

// Callers (the checker) decide by the kind, never by the text.
TEST(TextCollection, RawFailuresCarryTheirKinds)
{
    using Kind = Error::Kind;
    TempFolder dir;
    EXPECT_EQ(kindOf([&] { TextCollection::readRaw(pathIn(dir, "missing.rtf")); }), Kind::NotFound);
    EXPECT_EQ(kindOf([&] { TextCollection::readRaw(pathIn(dir, "no/such/folder.rtf")); }),
              Kind::FolderNotFound);
    EXPECT_EQ(kindOf([&] { TextCollection::readRaw(dir.path()); }), Kind::Unreadable);
}

#ifndef _WIN32
TEST(TextCollection, AFileItsModeForbidsIsAccessDenied)
{
    SKIP_UNLESS_UNPRIVILEGED();
    TempFolder dir;
    const std::string locked = pathIn(dir, "locked.rtf");
    writeBytes(locked, "{\\rtf1}");
    ::chmod(locked.c_str(), 0);
    EXPECT_EQ(kindOf([&] { TextCollection::readRaw(locked); }), Error::Kind::AccessDenied);
    EXPECT_EQ(errorOf([&] { TextCollection::readRaw(locked); }), "File access denied");
}
#endif

TEST(TextCollection, RawFailuresCarryTheRunTimesTexts)
{
    TempFolder dir;
    EXPECT_EQ(errorOf([&] { TextCollection::readRaw(pathIn(dir, "missing.rtf")); }),
              "File not found");
    EXPECT_EQ(errorOf([&] { TextCollection::readRaw(pathIn(dir, "no/such/folder.rtf")); }),
              "Path not found");
    EXPECT_EQ(errorOf([&] { TextCollection::readRaw(dir.path()); }),
              "File access denied");
#ifndef _WIN32
    // A pipe nobody writes to and an endless device: refused at once, as any unreadable file.
    const std::string pipe = pathIn(dir, "pipe.rtf");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(errorOf([&] { TextCollection::readRaw(pipe); }), "File access denied");
    EXPECT_EQ(errorOf([&] { TextCollection::readRaw("/dev/zero"); }), "File access denied");
#endif
}

TEST(TextCollection, MarkerFormRunsFromTheFirstBracketToTheNextClosingOne)
{
    const struct {
        const char* rtf;
        const char* form;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard [Can\\'e7\\'e3o]\\par}", "[Can\\'e7\\'e3o]"},
        {"{\\rtf1 [a] [b]}", "[a]"},
        {"{\\rtf1 [open}", "[open}"},
        {"{\\rtf1 no marker}", ""},
        {"{\\rtf1 ][x]}", "[x]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextCollection::markerForm(c.rtf), c.form) << c.rtf;
}

TEST(TextCollection, SectionsAreFoundByTheirWholeMarkerInAnyCase)
{
    const std::string collection = "{\\rtf1 [Hino] h[Hino Nacional] n[hino] again"
                                   "[Can\\'e7\\'e3o do Mar] c[a][b] last}";
    const struct {
        const char* key;
        std::optional<std::string> section;
    } cases[] = {
        {"Hino", " h"},          // the first of two markers; not the longer key's
        {"HINO NACIONAL", " n"}, // another letter case
        {"hino nacional", " n"},
        {"Can\\'E7\\'E3o do mar", " c"}, // hexadecimal digits in either case
        {"a", ""},                       // followed at once by the next marker
        {"b", " last}"},                 // the last section takes the closing brace along
        {"Hin", std::nullopt},           // the "]" belongs to what is searched
        {"", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sectionOf(collection, c.key), c.section) << c.key;
    EXPECT_EQ(TextCollection::findSection(collection, upperCp1252(collection), ""), std::nullopt);
}

// The marker search finds what a plain search finds, on texts made of few letters so that
// partial matches, overlaps and repeats abound.
TEST(TextCollection, MarkerSearchFindsWhatAPlainSearchFinds)
{
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        const auto make = [&](size_t length) {
            std::string text(length, ' ');
            for (char& c : text)
                c = "[]A"[random() % 3];
            return text;
        };
        const std::string text = make(random() % 60);
        const std::string marker = make(1 + random() % 6);
        const size_t from = random() % (text.size() + 2);
        ASSERT_EQ(TextCollection::findMarker(text, marker, from), text.find(marker, from))
            << text << " / " << marker << " from " << from;
    }
    // A long marker that almost matches everywhere.
    const std::string marker = std::string(2046, '[') + "X]";
    const std::string text = std::string(100'000, '[') + "X]" + marker;
    EXPECT_EQ(TextCollection::findMarker(text, marker), 100'000u - 2046u);
    EXPECT_EQ(TextCollection::findMarker(text, marker, 100'000 - 2045), 100'002u);
    EXPECT_EQ(TextCollection::findMarker(text, marker + "]"), std::string::npos);
}

TEST(TextCollection, WrapperMakesACompleteDocumentInTheFixedFont)
{
    EXPECT_EQ(TextCollection::sectionHeader.size(), 110u);
    EXPECT_EQ(TextCollection::wrapSection("\\par x\\par"),
              std::string(TextCollection::sectionHeader) + "\\par x\\par}");
}
