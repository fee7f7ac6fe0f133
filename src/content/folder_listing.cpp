#include "content/folder_listing.h"

#include "base/error.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace FolderListing {

void checkListable(const QString& folder)
{
    std::error_code failure;
    std::filesystem::directory_iterator probe(QFile::encodeName(folder).toStdString(), failure);
    if (failure)
        throw Error(QString::fromLocal8Bit(failure.message()));
}

QStringList matchingFiles(const QString& folder, const QString& mask)
{
    QDir listing(folder, mask, QDir::NoSort, QDir::Files | QDir::NoDotAndDotDot);
    QStringList names = listing.entryList();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace FolderListing
