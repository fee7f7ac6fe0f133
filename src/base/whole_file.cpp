#include "base/whole_file.h"

#include "base/error.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

bool taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

void writeWholeFile(const QString& path, const QByteArray& bytes, IfExists ifExists)
{
    QSaveFile file(path);
    // The bytes wait in the file's buffer, and commit() renames the file even when writing them
    // out fails there (a full disk): the flush is checked before it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || file.error() != QFileDevice::NoError)
        throw Error::cannotCreate(path);
    // Only this process writes into the folders that refuse a file already there (a folder being
    // made, which appears whole at the end), so a look just before the rename is enough.
    if (ifExists == IfExists::Refuse && taken(path)) {
        file.cancelWriting();
        throw Error::cannotCreate(path);
    }
    if (!file.commit())
        throw Error::cannotCreate(path);
}
