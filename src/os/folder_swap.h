#pragma once

#include <filesystem>

// Puts a folder made beside another in its place, so that whoever looks finds the old one or
// the new one whole, never a mix and never none where the system allows it.
namespace FolderSwap {

// Exchanges the two paths' entries: afterwards made holds what was at place and place what was
// at made. False when the system cannot.
bool exchange(const std::filesystem::path& made, const std::filesystem::path& place);

} // namespace FolderSwap
