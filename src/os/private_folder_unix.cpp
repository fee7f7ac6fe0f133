#include "os/private_folder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's that nobody else may enter, or write in to swap what it holds.
bool privateToUs(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

std::string withoutTrailingSlashes(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The user's own cache folder: $XDG_CACHE_HOME, else ~/.cache, made when missing. Empty when it
// is not the user's, or others may write in it.
std::string cacheFolder()
{
    std::string folder;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
        folder = cache;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || *home != '/') {
            const passwd* entry = ::getpwuid(::getuid());
            home = entry ? entry->pw_dir : nullptr;
        }
        if (!home || *home != '/')
            return {};
        folder = withoutTrailingSlashes(home) + "/.cache";
    }
    folder = withoutTrailingSlashes(folder);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 022) != 0)
        return {};
    return folder;
}

} // namespace

std::string privateFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat info {};
        if (::stat(runtime, &info) == 0 && privateToUs(info))
            return runtime;
    }
    // Not the shared temporary folder: a name there can be taken by another user first.
    const std::string cache = cacheFolder();
    if (cache.empty())
        return {};
    const std::string folder = cache + "/quintaral";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    // A link, or a folder others may enter, is not ours to use.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !privateToUs(info))
        return {};
    return folder;
}
