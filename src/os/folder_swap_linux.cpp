#include "os/folder_swap.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace FolderSwap {

bool exchange(const std::filesystem::path& made, const std::filesystem::path& place)
{
    // One step of the kernel's: there is no moment without a folder at place.
    return syscall(SYS_renameat2, AT_FDCWD, made.c_str(), AT_FDCWD, place.c_str(), RENAME_EXCHANGE)
           == 0;
}

} // namespace FolderSwap
