#include "os/regular_file.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifndef _WIN32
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
    RegularFile file(path);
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
