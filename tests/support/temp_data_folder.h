#pragma once

#include "tests/support/temp_folder.h"

#include <QByteArray>
#include <QString>

// A data folder made by a test, in Qt's terms: files written by relative path, text in
// Windows-1252.
class TempDataFolder {
public:
    TempDataFolder();

    // The folder itself; a program placed in parent() finds it as "dados".
    QString path() const;
    QString parent() const;
    QString filePath(const QString& relative) const;

    // Writes bytes as they are, making the folders on the way.
    void writeFile(const QString& relative, const QByteArray& bytes) const;
    // Writes text given in Unicode as Windows-1252, the catalogue's code page.
    void writeText(const QString& relative, const QString& text) const;
    // The catalogue "quintaral.ini".
    void writeCatalog(const QString& text) const
    {
        writeText(QStringLiteral("quintaral.ini"), text);
    }

    // The text collection "quintaral.rtf", Windows-1252; every folder starts with an empty one.
    void writeCollection(const QString& rtf) const
    {
        writeText(QStringLiteral("quintaral.rtf"), rtf);
    }

private:
    TempFolder folder_;
};
