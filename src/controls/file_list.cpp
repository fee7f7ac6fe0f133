#include "controls/file_list.h"

#include "base/error.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <filesystem>
#include <system_error>

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

void FileList::setMask(const QString& mask)
{
    mask_ = mask;
    refill();
}

void FileList::setDirectory(const QString& folder)
{
    std::error_code failure;
    std::filesystem::directory_iterator probe(QFile::encodeName(folder).toStdString(), failure);
    if (failure) {
        clear();
        throw Error(QString::fromLocal8Bit(failure.message()));
    }
    directory_ = folder;
    refill();
}

void FileList::refill()
{
    clear();
    if (directory_.isEmpty())
        return;
    QDir folder(directory_, mask_, QDir::NoSort, QDir::Files | QDir::NoDotAndDotDot);
    QStringList names = folder.entryList();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    addItems(names);
}
