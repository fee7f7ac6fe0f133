// The text collection: read once at start-up, cut by section into the temporary file.

#include "ui/quintaral_main.h"

#include "content/cp1252.h"
#include "content/path_qt.h"
#include "os/private_folder.h"
#include "controls/rich_text.h"
#include "content/section_extraction.h"
#include "content/text_collection.h"
#include "content/title_layout.h"

#include <QFile>
#include <QScopeGuard>

void TformQuintaral::LoadTextCollection()
{
    textCollection = TextCollection::readRaw(pathData.resolve(TitleLayout::textCollectionFile));
    textCollectionUpper = upperCp1252(textCollection);
}

QString TformQuintaral::temporaryFile() const
{
    // Not the drive root: ordinary users cannot write there, and a fixed name in a shared folder
    // could be a link planted by someone else.
    const std::string folder = privateFolder();
    if (folder.empty())
        throw Error("Cannot create file ~temp.rtf", Error::Kind::CannotCreate);
    return qtPath(std::filesystem::path(folder) / "~temp.rtf");
}

void TformQuintaral::ExtractSection(const QString& key)
{
    SectionExtraction::extract(*LoadTexto->document(), textCollection, textCollectionUpper, key,
                               temporaryFile());
}

void TformQuintaral::loadSection(const QString& key, RichText& view)
{
    const QString temporary = temporaryFile();
    // Deleted whichever step fails: a section the view never showed is left nowhere.
    const auto removal = qScopeGuard([&] { QFile::remove(temporary); });
    ExtractSection(key);
    view.loadRtfFile(temporary);
}
