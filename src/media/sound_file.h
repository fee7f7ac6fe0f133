#pragma once

#include "content/path_qt.h"
#include "os/regular_file.h"

#include <QString>
#include <memory>

// A sound file opened for reading: only a regular file, and beneath the data folder when it lies
// in it, as every file of the title is. A sound streams, a piece at a time, so no size refuses
// it.
inline std::unique_ptr<RegularFile> openSoundFile(const QString& path)
{
    return std::make_unique<RegularFile>(filesystemPath(path), RegularFile::noLimit);
}
