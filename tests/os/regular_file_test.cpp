#include "os/regular_file.h"

#include "tests/support/temp_folder.h"
#ifndef _WIN32
#include "tests/support/link_swap.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

using Problem = RegularFile::Problem;

struct Outcome {
    Problem problem;
    std::string bytes;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out)
{
    *out << "problem " << int(o.problem) << ", " << o.bytes.size() << " bytes";
}

Outcome readWhole(const fs::path& path, bool toFirstNul = false)
{
    RegularFile file(path, 1u << 20);
    std::string bytes = "kept|";
    file.readAll(bytes, toFirstNul);
    return {file.problem(), bytes};
}

} // namespace

TEST(RegularFile, ReadsAFileWholeOrUpToItsFirstNul)
{
    TempFolder files;
    std::string big(300'000, 'x');
    big[200'000] = '\0';
    files.writeFile("big.bin", big);
    files.writeFile("empty.bin", "");

    // What is read is appended to what the caller already holds.
    EXPECT_EQ(readWhole(files.filePath("big.bin")), (Outcome{Problem::None, "kept|" + big}));
    EXPECT_EQ(readWhole(files.filePath("big.bin"), true),
              (Outcome{Problem::None, "kept|" + big.substr(0, 200'000)}));
    EXPECT_EQ(readWhole(files.filePath("empty.bin")), (Outcome{Problem::None, "kept|"}));
}

TEST(RegularFile, WhatIsNoReadableRegularFileIsToldByItsProblem)
{
    TempFolder files;
    files.writeFile("imagens/a.jpg", "jpeg");
    const struct {
        const char* name;
        fs::path path;
        Problem problem;
    } cases[] = {
        {"no name", fs::path(), Problem::NotFound},
        {"missing file", files.filePath("imagens/b.jpg"), Problem::NotFound},
        {"missing folder", files.filePath("sons/b.wav"), Problem::FolderNotFound},
        {"a file taken for a folder", files.filePath("imagens/a.jpg/c.jpg"),
         Problem::FolderNotFound},
        {"a folder", files.filePath("imagens"), Problem::NotRegular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readWhole(c.path), (Outcome{c.problem, "kept|"}));
    }
#ifndef _WIN32
    if (::geteuid() != 0) { // root reads whatever the mode says
        fs::permissions(files.filePath("imagens/a.jpg"), fs::perms::none);
        EXPECT_EQ(readWhole(files.filePath("imagens/a.jpg")),
                  (Outcome{Problem::AccessDenied, "kept|"}));
    }
#endif
}

#ifndef _WIN32
// None of these may block or run on: a pipe without a writer, endless devices, a socket.
TEST(RegularFile, PipesDevicesAndSocketsAreRefusedWithoutBlocking)
{
    TempFolder files;
    files.makeFolder("imagens");
    const fs::path pipe = files.filePath("imagens/pipe.jpg");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path zero = files.filePath("imagens/zero.jpg");
    fs::create_symlink("/dev/zero", zero);
    const fs::path null = files.filePath("imagens/null.jpg");
    fs::create_symlink("/dev/null", null);

    const fs::path socketPath = files.filePath("imagens/socket.jpg");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.native().size(), sizeof address.sun_path);
    socketPath.native().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    for (const fs::path& path : {pipe, zero, null, socketPath}) {
        SCOPED_TRACE(path.filename().string());
        EXPECT_EQ(readWhole(path), (Outcome{Problem::NotRegular, "kept|"}));
    }
    ::close(listener);
}
#endif

// A file past its kind's limit is refused from its size before a byte is read: even a sparse
// file of gigabytes costs nothing. One that grows past the limit while it is read is refused too.
// A reader that takes a descriptor (the sound decoder) gets the open file with its size at the
// open; a sound streams, so with no limit even a file of gigabytes opens.
TEST(RegularFile, GivesUpItsDescriptorWithTheSizeAtTheOpen)
{
    TempFolder files;
    files.writeFile("sound.wav", "RIFF....WAVE");
    files.writeFile("long.wav", "");
    fs::resize_file(files.filePath("long.wav"), std::uintmax_t(5) << 30); // sparse: 5 GB
    const struct {
        const char* name;
        std::uint64_t size;
        const char* head; // its first bytes through the descriptor; null: no descriptor
    } cases[] = {
        {"sound.wav", 12, "RIFF"},
        {"long.wav", std::uint64_t(5) << 30, "\0\0\0\0"},
        {"missing.wav", 0, nullptr},
        {"", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegularFile file(*c.name ? files.filePath(c.name) : fs::path(), RegularFile::noLimit);
        const int fd = file.releaseDescriptor();
        ASSERT_EQ(fd >= 0, c.head != nullptr);
        EXPECT_FALSE(file.isOpen()) << "the descriptor is the caller's alone";
        std::string rest;
        EXPECT_FALSE(file.readAll(rest));
        EXPECT_EQ(file.releaseDescriptor(), -1) << "given up once";
        if (!c.head)
            continue;
        EXPECT_EQ(file.stamp().size, c.size);
        char head[4] = {};
#ifdef _WIN32
        EXPECT_EQ(::_read(fd, head, 4), 4);
        ::_close(fd);
#else
        EXPECT_EQ(::read(fd, head, 4), 4);
        ::close(fd);
#endif
        EXPECT_EQ(std::string(head, 4), std::string(c.head, 4));
    }
}

TEST(RegularFile, FileLargerThanItsLimitIsRefusedUnread)
{
    TempFolder files;
    files.writeFile("small.jpg", std::string(1000, 'x'));
    files.writeFile("huge.jpg", "");
    fs::resize_file(files.filePath("huge.jpg"), std::uintmax_t(4) << 30); // sparse: 4 GB
    const struct {
        const char* name;
        std::uint64_t limit;
        Problem problem;
        std::string bytes;
    } cases[] = {
        {"small.jpg", 1000, Problem::None, "kept|" + std::string(1000, 'x')},
        {"small.jpg", 999, Problem::TooLarge, "kept|"},
        {"huge.jpg", 100'000'000, Problem::TooLarge, "kept|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.limit));
        RegularFile file(files.filePath(c.name), c.limit);
        std::string bytes = "kept|";
        EXPECT_EQ(file.readAll(bytes), c.problem == Problem::None);
        EXPECT_EQ((Outcome{file.problem(), bytes}), (Outcome{c.problem, c.bytes}));
    }
}

#ifndef _WIN32
namespace {

Outcome readConfined(const fs::path& path)
{
    RegularFile file(path, 1u << 20);
    std::string bytes;
    file.readAll(bytes);
    return {file.problem(), bytes};
}

} // namespace

// Inside a confined folder every name is walked component by component: links that stay inside
// are followed (relative or absolute), any that leads out makes a missing file, and the folder
// itself may be a link.
TEST(RegularFileConfined, LinksAreFollowedOnlyWhileTheyStayInside)
{
    TempFolder place;
    const fs::path outside = place.parent() / "outside.jpg";
    place.writeFile("imagens/a.jpg", "inside");
    place.writeFile("imagens/sub/b.jpg", "deeper");
    { std::ofstream(outside) << "outside"; }
    const fs::path dados = place.path();
    const fs::path link = place.parent() / "link-to-dados";
    fs::create_symlink(dados, link);
    fs::create_symlink("a.jpg", dados / "imagens/relative.jpg");
    fs::create_symlink(fs::weakly_canonical(dados / "imagens/a.jpg"), dados / "imagens/absolute.jpg");
    fs::create_symlink("../../imagens/a.jpg", dados / "imagens/sub/up.jpg");
    fs::create_symlink("sub", dados / "imagens/folder");
    fs::create_symlink(outside, dados / "imagens/out-absolute.jpg");
    fs::create_symlink("../../outside.jpg", dados / "imagens/out-relative.jpg");
    fs::create_symlink(place.parent(), dados / "imagens/out-folder");
    fs::create_symlink("loop.jpg", dados / "imagens/loop.jpg");
    for (const fs::path& root : {dados, link})
        RegularFile::confineTo(root);

    const struct {
        const char* name;
        Problem problem;
        const char* bytes;
    } cases[] = {
        {"imagens/a.jpg", Problem::None, "inside"},
        {"imagens/relative.jpg", Problem::None, "inside"},
        {"imagens/absolute.jpg", Problem::None, "inside"},
        {"imagens/sub/up.jpg", Problem::None, "inside"},
        {"imagens/folder/b.jpg", Problem::None, "deeper"},
        {"imagens/out-absolute.jpg", Problem::NotFound, ""},
        {"imagens/out-relative.jpg", Problem::NotFound, ""},
        {"imagens/out-folder/outside.jpg", Problem::NotFound, ""},
        {"imagens/loop.jpg", Problem::NotFound, ""},
        {"imagens/missing.jpg", Problem::NotFound, ""},
        {"sons/missing.wav", Problem::FolderNotFound, ""},
        {"imagens/sub", Problem::NotRegular, ""},
    };
    for (const fs::path& root : {dados, link})
        for (const auto& c : cases) {
            SCOPED_TRACE((root / c.name).string());
            EXPECT_EQ(readConfined(root / c.name), (Outcome{c.problem, c.bytes}));
        }
}

// A picture swapped again and again for a link to a file outside the folder while it is read:
// each read gets the picture or a missing file, and the outside file is never opened, as the
// kernel's own count of its opens (inotify) shows.
TEST(RegularFileConfined, SwapForALinkBetweenLookAndOpenNeverOpensTheOutsideFile)
{
    TempFolder place;
    const fs::path outside = place.parent() / "secret.jpg";
    { std::ofstream(outside) << "secret"; }
    place.writeFile("imagens/a.jpg", "inside");
    const fs::path picture = place.filePath("imagens/a.jpg");
    const fs::path linked = place.filePath("imagens/link.tmp");
    RegularFile::confineTo(place.path());

    OpenCounter outsideOpens(outside);
    ASSERT_TRUE(outsideOpens.watching());
    // The watch itself is sound: an open by name through the link is seen.
    fs::create_symlink(outside, linked);
    { std::ifstream(linked).get(); }
    ASSERT_EQ(outsideOpens.opens(), 1);
    fs::remove(linked);

    int inside = 0, missing = 0, other = 0, swaps = 0;
    {
        const LinkSwapper swapper(picture, outside, "inside");
        for (int read = 0; read < 5000 || swapper.swaps() < 2000; ++read) {
            const Outcome outcome = readConfined(picture);
            if (outcome == Outcome{Problem::None, "inside"})
                ++inside;
            else if (outcome.problem == Problem::NotFound && outcome.bytes.empty())
                ++missing;
            else if (outcome.bytes != "" || outcome.problem != Problem::None)
                ++other; // caught while the new file was still empty
        }
        swaps = swapper.swaps();
    }
    EXPECT_EQ(outsideOpens.opens(), 0) << swaps << " swaps";
    EXPECT_GT(inside, 0);
    EXPECT_GT(missing, 0);
}
#endif
