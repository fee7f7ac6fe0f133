#include "tests/support/temp_data_folder.h"

#include "base/cp1252_qt.h"
#include "content/path_qt.h"

#include <QDir>

TempDataFolder::TempDataFolder()
{
    // A title without its text collection stops the main window's creation in the error box;
    // a test that wants that removes this one.
    writeCollection(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 }"));
}

QString TempDataFolder::path() const
{
    return QDir::fromNativeSeparators(qtPath(folder_.path()));
}

QString TempDataFolder::parent() const
{
    return QDir::fromNativeSeparators(qtPath(folder_.parent()));
}

QString TempDataFolder::filePath(const QString& relative) const
{
    return path() + '/' + relative;
}

void TempDataFolder::writeFile(const QString& relative, const QByteArray& bytes) const
{
    folder_.writeFile(relative.toStdString(),
                      std::string_view(bytes.constData(), size_t(bytes.size())));
}

void TempDataFolder::writeText(const QString& relative, const QString& text) const
{
    writeFile(relative, QByteArray::fromStdString(toCp1252(text)));
}
