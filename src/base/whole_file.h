#pragma once

#include <QByteArray>
#include <QString>

// The one way our code writes a file: the bytes go to a temporary file beside it, which takes the
// file's place only once every byte is on the disk. A failure anywhere (a missing folder, a full
// disk) leaves the file that was there before, or none, whole: never a part of the new bytes.
enum class IfExists {
    Replace, // a file already there gives way to the new one
    Refuse,  // a file (or link) already there is a failure, and stays as it is
};

// Throws Error::cannotCreate(path) when the file cannot be written whole.
void writeWholeFile(const QString& path, const QByteArray& bytes,
                    IfExists ifExists = IfExists::Replace);
