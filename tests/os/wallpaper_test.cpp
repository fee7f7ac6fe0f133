#include "os/wallpaper.h"

#include <gtest/gtest.h>

TEST(Wallpaper, FolderGetsOneSeparatorAtItsEnd)
{
    const struct {
        const char* folder;
        char separator;
        const char* file;
    } cases[] = {
        {"C:\\WINDOWS", '\\', "C:\\WINDOWS\\Quintaral.bmp"},
        {"C:\\", '\\', "C:\\Quintaral.bmp"},
        {"/home/ana/.local/share/quintaral", '/', "/home/ana/.local/share/quintaral/Quintaral.bmp"},
        {"/srv/", '/', "/srv/Quintaral.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wallpaper::withSeparator(c.folder, c.separator) + Wallpaper::fileName, c.file);
    EXPECT_EQ(Wallpaper::withSeparator("C:\\WINDOWS", '\\') + "WIN.INI", "C:\\WINDOWS\\WIN.INI");
    EXPECT_EQ(Wallpaper::withSeparator("C:\\", '\\') + "WIN.INI", "C:\\WIN.INI");
}
