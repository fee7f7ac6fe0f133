// The text collection: read once at start-up, cut by section into the temporary file.

#include "quintaral_main.h"

#include "cp1252.h"
#include "path_qt.h"
#include "private_folder.h"
#include "rich_text.h"
#include "text_collection.h"

#include <QFile>

namespace {

// Codes 0 to 32 at both ends are blank; a non-breaking space is not.
bool isBlankLine(const QString& line)
{
    for (const QChar c : line)
        if (c.unicode() > 32)
            return false;
    return true;
}

} // namespace

void TformQuintaral::LoadTextCollection()
{
    textCollection = TextCollection::readRaw(pathData.resolve("quintaral.rtf"));
    textCollectionUpper = upperCp1252(textCollection);
}

QString TformQuintaral::temporaryFile() const
{
    // Not the drive root: ordinary users cannot write there, and a fixed name in a shared folder
    // could be a link planted by someone else.
    const std::string folder = privateFolder();
    if (folder.empty())
        throw Error("Cannot create file ~temp.rtf");
    return qtPath(std::filesystem::path(folder) / "~temp.rtf");
}

void TformQuintaral::ExtractSection(const QString& key)
{
    const QString temporary = temporaryFile();
    const std::filesystem::path temporaryPath = filesystemPath(temporary);

    // The marker as the control writes it, so that its escapes match the collection's.
    LoadTexto->clear();
    LoadTexto->appendLine(QLatin1Char('[') + key + QLatin1Char(']'));
    LoadTexto->saveRtf(temporary);
    const std::string markerRtf = TextCollection::readRaw(temporaryPath);
    const std::string marker = upperCp1252(TextCollection::markerForm(markerRtf));

    // A key without a section gives an empty document.
    const std::string_view section =
        TextCollection::findSection(textCollection, textCollectionUpper, marker)
            .value_or(std::string_view());
    TextCollection::writeRaw(temporaryPath, TextCollection::wrapSection(section));

    LoadTexto->loadRtfFile(temporary);
    while (LoadTexto->lineCount() > 0 && isBlankLine(LoadTexto->line(0)))
        LoadTexto->deleteLine(0);
    LoadTexto->saveRtf(temporary);
}

void TformQuintaral::loadSection(const QString& key, RichText& view)
{
    ExtractSection(key);
    const QString temporary = temporaryFile();
    view.loadRtfFile(temporary);
    QFile::remove(temporary);
}
