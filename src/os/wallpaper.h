#pragma once

// The desktop wallpaper. Free of Qt, so that every platform's side builds on its own.

#include <string>

namespace Wallpaper {

// The name of the wallpaper file inside folder().
inline constexpr const char* fileName = "Quintaral.bmp";

// folder with separator at its end, added unless it is there already ("C:\" stays "C:\").
inline std::string withSeparator(std::string folder, char separator)
{
    if (folder.empty() || folder.back() != separator)
        folder += separator;
    return folder;
}

// The folder that takes the wallpaper file, ending in its separator: the Windows folder, or
// elsewhere the program's folder in the per-user data folder, made when it is missing. Throws
// Error when there is none.
std::string folder();

// Switches wallpaper tiling off for the desktop, in the settings kept in folder.
void switchTilingOff(const std::string& folder);

// Makes the bitmap file at path the desktop wallpaper, not tiled: a tiled placement (or none)
// becomes centred, any other the user chose stays. Throws
// Error, with a text for the user, when the desktop does not take it.
void apply(const std::string& path);

} // namespace Wallpaper
