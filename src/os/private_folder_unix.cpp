#include "os/private_folder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ownedFolder(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

} // namespace

std::string privateFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat info {};
        if (::stat(runtime, &info) == 0 && ownedFolder(info))
            return runtime;
    }
    const char* temp = std::getenv("TMPDIR");
    std::string folder = temp && *temp ? temp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    folder += "/quintaral-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    // Someone else's folder of that name, or a link to one, is not ours to use.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !ownedFolder(info) || (info.st_mode & 077) != 0)
        return {};
    return folder;
}
