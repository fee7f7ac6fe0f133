#include "ui/text_sections.h"

#include "base/cp1252.h"
#include "content/path_qt.h"
#include "content/section_extraction.h"
#include "content/text_collection.h"
#include "controls/rich_text.h"
#include "media/clipboard_copy.h"

#include <QFile>
#include <QScopeGuard>

void TextSections::LoadTextCollection(const std::filesystem::path& file)
{
    textCollection = TextCollection::readRaw(file);
    textCollectionUpper = upperCp1252(textCollection);
}

QString TextSections::temporaryFile()
{
    return qtPath(SectionExtraction::temporaryFolder() / TextCollection::temporaryFileName);
}

RichText& TextSections::target() const
{
    // The window hands its LoadTexto over with its views, before any view can ask for a section.
    Q_ASSERT(loadTexto_);
    return *loadTexto_;
}

void TextSections::ExtractSection(const QString& key)
{
    SectionExtraction::extract(*target().document(), textCollection, textCollectionUpper, key,
                               temporaryFile());
}

void TextSections::loadSection(const QString& key, RichText& view)
{
    const QString temporary = temporaryFile();
    // Deleted whichever step fails: a section the view never showed is left nowhere.
    const auto removal = qScopeGuard([&] { QFile::remove(temporary); });
    ExtractSection(key);
    view.loadRtfFile(temporary);
}

void TextSections::copyLastSection()
{
    copyWholeText(target());
}
