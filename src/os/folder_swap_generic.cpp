#include "os/folder_swap.h"

#include <system_error>

namespace FolderSwap {

bool exchange(const std::filesystem::path& made, const std::filesystem::path& place)
{
    // Two renames: for a moment place is missing, but never half made.
    std::filesystem::path aside = place;
    aside += ".old";
    std::error_code error;
    std::filesystem::rename(place, aside, error);
    if (error)
        return false;
    std::filesystem::rename(made, place, error);
    if (error) {
        std::filesystem::rename(aside, place, error);
        return false;
    }
    std::filesystem::rename(aside, made, error);
    return !error;
}

} // namespace FolderSwap
