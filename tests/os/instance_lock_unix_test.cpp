#include "os/instance_lock.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

} // namespace

TEST_F(InstanceLockUnix, SecondHolderOfTheSameNameFindsItTaken)
{
    EXPECT_EQ(InstanceLock::acquire("QuintaralTestLock"), InstanceLock::Outcome::Acquired);
    EXPECT_EQ(InstanceLock::acquire("QuintaralTestLock"), InstanceLock::Outcome::AlreadyExists);
    EXPECT_EQ(InstanceLock::acquire("QuintaralOtherLock"), InstanceLock::Outcome::Acquired);
    EXPECT_TRUE(fs::exists(runtime.path() / "QuintaralTestLock"));
}

TEST_F(InstanceLockUnix, LockNameThatIsALinkIsNotFollowed)
{
    const fs::path victim = runtime.path() / "victim";
    fs::create_symlink(victim, runtime.path() / "QuintaralLinked");
    EXPECT_EQ(InstanceLock::acquire("QuintaralLinked"), InstanceLock::Outcome::Unavailable);
    EXPECT_FALSE(fs::exists(victim));
}
