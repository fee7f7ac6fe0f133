#include "temp_data_folder.h"

#include "cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

TempDataFolder::TempDataFolder()
{
    if (!dir_.isValid() || !QDir(dir_.path()).mkpath(QStringLiteral("dados")))
        throw std::runtime_error("cannot make a temporary data folder");
}

QString TempDataFolder::path() const
{
    return dir_.path() + QStringLiteral("/dados");
}

QString TempDataFolder::filePath(const QString& relative) const
{
    return path() + '/' + relative;
}

void TempDataFolder::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString target = filePath(relative);
    QDir().mkpath(QFileInfo(target).path());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + target.toStdString());
}

void TempDataFolder::writeText(const QString& relative, const QString& text) const
{
    const std::string bytes = toCp1252(text);
    writeFile(relative, QByteArray(bytes.data(), qsizetype(bytes.size())));
}
