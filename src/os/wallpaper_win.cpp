// The Windows desktop: the Windows folder, WIN.INI and the system's wallpaper setting.

#include "os/wallpaper.h"

#include "base/error.h"

#include <windows.h>

std::string Wallpaper::folder()
{
    char buffer[144] = {};
    // A folder that does not fit the room would leave the buffer unfilled.
    const UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
    if (length == 0 || length >= sizeof buffer)
        throw Error("Não foi possível obter a pasta do Windows", Error::Kind::FolderNotFound);
    return withSeparator(buffer, '\\');
}

void Wallpaper::switchTilingOff(const std::string& folder)
{
    const std::string profile = folder + "WIN.INI";
    if (!WritePrivateProfileStringA("desktop", "tilewallpaper", "0", profile.c_str()))
        throw Error("Não foi possível gravar " + profile, Error::Kind::CannotCreate);
}

void Wallpaper::apply(const std::string& path)
{
    std::string file = path; // the call takes a writable, NUL-terminated text
    if (!SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, file.data(),
                               SPIF_UPDATEINIFILE | SPIF_SENDCHANGE))
        throw Error("O Windows recusou o papel de parede " + path);
}
