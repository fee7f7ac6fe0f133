#include "os/private_folder.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

// The user's temporary path as the system reports it, pointed at a folder of the test's own
// (GetTempPathA reads TMP first).
class TemporaryPath {
public:
    explicit TemporaryPath(const fs::path& folder)
    {
        wchar_t old[MAX_PATH + 1] = {};
        const DWORD length = GetEnvironmentVariableW(L"TMP", old, MAX_PATH + 1);
        had_ = length > 0 && length <= MAX_PATH;
        old_ = had_ ? std::wstring(old, length) : std::wstring();
        SetEnvironmentVariableW(L"TMP", folder.c_str());
    }
    ~TemporaryPath() { SetEnvironmentVariableW(L"TMP", had_ ? old_.c_str() : nullptr); }

private:
    bool had_ = false;
    std::wstring old_;
};

} // namespace

TEST(PrivateFolderWin, MadeInTheUsersTemporaryPath)
{
    char temp[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof temp, temp);
    ASSERT_GT(length, 0u);
    const std::string folder = privateFolder();
    EXPECT_EQ(folder, std::string(temp, length) + "quintaral");
    EXPECT_EQ(folder.substr(1, 2), ":\\") << folder; // a drive, as the system names it
    EXPECT_TRUE(fs::is_directory(folder));
    // A second call finds the folder it made.
    EXPECT_EQ(privateFolder(), folder);
}

TEST(PrivateFolderWin, FollowsTheTemporaryPathAndAppendsNoSecondBackslash)
{
    TempFolder made;
    for (const std::string& given : {made.path().string(), made.path().string() + "\\"}) {
        SCOPED_TRACE(given);
        TemporaryPath path(given);
        EXPECT_EQ(privateFolder(), made.path().string() + "\\quintaral");
    }
    EXPECT_TRUE(fs::is_directory(made.path() / "quintaral"));
}

TEST(PrivateFolderWin, AFileInItsPlaceIsRefused)
{
    TempFolder made;
    made.writeFile("quintaral", "not a folder");
    TemporaryPath path(made.path());
    EXPECT_EQ(privateFolder(), "");
}

TEST(PrivateFolderWin, ATemporaryPathWithAccentsServesAsItIs)
{
    // A user named João has his temporary folder under "C:\Users\João".
    TempFolder made;
    made.makeFolder("João");
    const fs::path accented = made.filePath("João");
    TemporaryPath path(accented);
    const std::string folder = privateFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_directory(accented / "quintaral"));
    EXPECT_TRUE(fs::is_directory(fs::path(folder))) << folder;
}
