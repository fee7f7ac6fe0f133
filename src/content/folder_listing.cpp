#include "content/folder_listing.h"

#include "base/error.h"

#include <QCollator>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace FolderListing {

namespace {

Error::Kind kindOf(const std::error_code& failure)
{
    if (failure == std::errc::no_such_file_or_directory || failure == std::errc::not_a_directory)
        return Error::Kind::FolderNotFound;
    if (failure == std::errc::permission_denied)
        return Error::Kind::AccessDenied;
    return Error::Kind::Unreadable;
}

} // namespace

void checkListable(const QString& folder)
{
    std::error_code failure;
    std::filesystem::directory_iterator probe(QFile::encodeName(folder).toStdString(), failure);
    if (failure)
        throw Error(QString::fromLocal8Bit(failure.message()), kindOf(failure));
}

QStringList matchingFiles(const QString& folder, const QString& mask)
{
    QDir listing(folder, mask, QDir::NoSort, QDir::Files | QDir::NoDotAndDotDot);
    QStringList names = listing.entryList();
    // As a Portuguese reader orders them: an accented letter with its base letter, case only
    // where nothing else differs; names equal to the collation keep one order, by their codes.
    QCollator collation(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collation.setCaseSensitivity(Qt::CaseInsensitive);
    collation.setNumericMode(false);
    std::sort(names.begin(), names.end(), [&collation](const QString& a, const QString& b) {
        const int order = collation.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace FolderListing
