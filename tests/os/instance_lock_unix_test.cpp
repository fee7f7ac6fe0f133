#include "os/instance_lock.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A private runtime folder for the lock files while a test runs.
class InstanceLockUnix : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::permissions(runtime.path(), fs::perms::owner_all);
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            saved = old;
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    }
    void TearDown() override { ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1); }

    TempFolder runtime;
    std::string saved;
};

// instance_lock_holder started with environment alone, as the program starts: what it said first,
// and its process, still running when it took the lock.
struct Holder {
    pid_t pid = -1;
    int output = -1;
};

Holder startHolder(const std::string& name, const std::vector<std::string>& environment)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> env;
    for (const std::string& e : environment)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    const std::string program = INSTANCE_LOCK_HOLDER;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(name.c_str()), nullptr};
    Holder holder;
    if (::posix_spawn(&holder.pid, program.c_str(), &actions, nullptr, argv, env.data()) != 0)
        holder.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    holder.output = pipeEnds[0];
    return holder;
}

// The holder's first line.
std::string firstWord(const Holder& holder)
{
    std::string said;
    char c;
    while (::read(holder.output, &c, 1) == 1 && c != '\n')
        said += c;
    return said;
}

} // namespace

TEST_F(InstanceLockUnix, SecondHolderOfTheSameNameFindsItTaken)
{
    EXPECT_EQ(InstanceLock::acquire("QuintaralTestLock"), InstanceLock::Outcome::Acquired);
    EXPECT_EQ(InstanceLock::acquire("QuintaralTestLock"), InstanceLock::Outcome::AlreadyExists);
    EXPECT_EQ(InstanceLock::acquire("QuintaralOtherLock"), InstanceLock::Outcome::Acquired);

    // Another session of the user, with a private folder of its own, has a lock of its own.
    TempFolder otherSession;
    fs::permissions(otherSession.path(), fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", otherSession.path().c_str(), 1);
    EXPECT_EQ(InstanceLock::acquire("QuintaralTestLock"), InstanceLock::Outcome::Acquired);
    EXPECT_EQ(InstanceLock::acquire("QuintaralTestLock"), InstanceLock::Outcome::AlreadyExists);
}

TEST_F(InstanceLockUnix, LockFileIsTakenOnceAndNeverThroughALink)
{
    EXPECT_EQ(InstanceLock::acquireInFolder("QuintaralFileLock"), InstanceLock::Outcome::Acquired);
    EXPECT_EQ(InstanceLock::acquireInFolder("QuintaralFileLock"),
              InstanceLock::Outcome::AlreadyExists);
    EXPECT_TRUE(fs::exists(runtime.path() / "QuintaralFileLock"));

    const fs::path victim = runtime.path() / "victim";
    fs::create_symlink(victim, runtime.path() / "QuintaralLinked");
    EXPECT_EQ(InstanceLock::acquireInFolder("QuintaralLinked"), InstanceLock::Outcome::Unavailable);
    EXPECT_FALSE(fs::exists(victim));
}

TEST(InstanceLockUnixStart, FiftyCopiesWithoutAPrivateFolderLeaveOneHolder)
{
    // No runtime folder, and a home that does not exist: no folder for a lock file at all.
    const std::vector<std::string> environments[] = {
        {"HOME=/nonexistent/quintaral-home"},
        {},
    };
    for (const auto& environment : environments) {
        const std::string name = "QuintaralFifty" + std::to_string(::getpid())
                                 + std::to_string(environment.size());
        std::vector<Holder> holders;
        for (int i = 0; i < 50; ++i)
            holders.push_back(startHolder(name, environment));
        std::map<std::string, int> said;
        for (const Holder& holder : holders) {
            ASSERT_GT(holder.pid, 0);
            ++said[firstWord(holder)];
        }
        EXPECT_EQ(said, (std::map<std::string, int>{{"acquired", 1}, {"already exists", 49}}))
            << "environment of " << environment.size() << " variables";
        for (const Holder& holder : holders) {
            ::kill(holder.pid, SIGKILL);
            ::waitpid(holder.pid, nullptr, 0);
            ::close(holder.output);
        }
    }
}
