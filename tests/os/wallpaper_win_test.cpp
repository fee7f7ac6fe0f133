// The Windows side of the wallpaper against the system itself (Wine here): what it recorded is
// read back from the user's desktop settings and through WIN.INI.
#include "os/wallpaper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

std::string windowsFolder()
{
    char buffer[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
    return std::string(buffer, length);
}

// A value of the user's desktop settings, HKCU\Control Panel\Desktop, where Windows records
// the wallpaper and, mapped there from WIN.INI, the entries of its section "desktop".
std::optional<std::string> desktopValue(const char* name)
{
    char value[MAX_PATH * 2] = {};
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", name, RRF_RT_REG_SZ, nullptr,
                     value, &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(value);
}

void setDesktopValue(const char* name, const std::optional<std::string>& value)
{
    if (value)
        RegSetKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", name, REG_SZ, value->c_str(),
                        DWORD(value->size() + 1));
    else
        RegDeleteKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", name);
}

// A 1 x 1 bitmap file, 24 bits per pixel: the smallest the system takes as a wallpaper.
void writeBitmap(const std::string& path)
{
    const unsigned char bytes[] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,               // file header
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, // information
                                                                      // header
        4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0x80, 0x10,
        0, // one pixel, padded
    };
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Puts back one desktop setting as it was before the test. Each test changes only its own, so
// that tests may run side by side.
class DesktopValueRestored {
public:
    explicit DesktopValueRestored(const char* name) : name_(name), value_(desktopValue(name)) {}
    ~DesktopValueRestored()
    {
        if (name_ == std::string("Wallpaper")) {
            std::string old = value_.value_or("");
            SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, old.data(), SPIF_UPDATEINIFILE);
        }
        setDesktopValue(name_, value_);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

} // namespace

TEST(WallpaperWin, FolderIsTheWindowsFolderWithItsBackslash)
{
    const std::string folder = Wallpaper::folder();
    EXPECT_EQ(folder, windowsFolder() + "\\");
    EXPECT_LT(folder.size(), 144u);
    EXPECT_EQ(folder.substr(1, 2), ":\\") << folder;
}

TEST(WallpaperWin, TilingIsSwitchedOffInWinIni)
{
    // The Windows folder, and the root of its drive: "C:\" keeps its one backslash, so the
    // profile is C:\WIN.INI. Either way the system takes the entry into the user's settings.
    const std::string windows = Wallpaper::folder();
    const std::string root = windows.substr(0, 3);
    const struct {
        std::string folder;
        std::string profile;
    } cases[] = {
        {windows, windowsFolder() + "\\WIN.INI"},
        {Wallpaper::withSeparator(root, '\\'), root + "WIN.INI"},
    };
    DesktopValueRestored restored("TileWallpaper");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_EQ(c.folder + "WIN.INI", c.profile);
        const bool existed = fs::exists(c.profile);
        WritePrivateProfileStringA("desktop", "tilewallpaper", "1", c.profile.c_str());
        ASSERT_EQ(desktopValue("TileWallpaper"), "1");

        Wallpaper::switchTilingOff(c.folder);
        EXPECT_EQ(desktopValue("TileWallpaper"), "0");
        char value[8] = {};
        GetPrivateProfileStringA("desktop", "tilewallpaper", "", value, sizeof value,
                                 c.profile.c_str());
        EXPECT_STREQ(value, "0");
        if (!existed)
            fs::remove(c.profile);
    }
}

TEST(WallpaperWin, TheBitmapBecomesTheRecordedWallpaper)
{
    const std::string folder = Wallpaper::folder();
    DesktopValueRestored restored("Wallpaper");
    const std::string file = folder + Wallpaper::fileName;
    writeBitmap(file);

    Wallpaper::apply(file);
    EXPECT_EQ(desktopValue("Wallpaper"), file);
    char current[MAX_PATH] = {};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETDESKWALLPAPER, sizeof current, current, 0));
    EXPECT_STREQ(current, file.c_str());

    // A second use overwrites the same file and records the same path.
    writeBitmap(file);
    Wallpaper::apply(file);
    EXPECT_EQ(desktopValue("Wallpaper"), file);
    fs::remove(file);
}
