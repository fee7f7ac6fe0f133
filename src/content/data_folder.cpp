#include "data_folder.h"

#include "cp1252.h"

#include <QCoreApplication>

// Stub: replaced by the case-insensitive resolution.
DataFolder::DataFolder(const QString& root) : root_(root) {}
DataFolder DataFolder::besideProgram() { return DataFolder(QCoreApplication::applicationDirPath() + "/dados"); }
QString DataFolder::resolve(std::string_view relative) const
{
    QString rel = fromCp1252(relative);
    rel.replace('\\', '/');
    return root_ + '/' + rel;
}
