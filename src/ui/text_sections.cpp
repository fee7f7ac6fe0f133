#include "ui/text_sections.h"

#include "base/cp1252.h"
#include "content/path_qt.h"
#include "content/section_extraction.h"
#include "content/text_collection.h"
#include "controls/busy_work.h"
#include "controls/rich_text.h"
#include "media/clipboard_copy.h"
#include "rtf/rich_document.h"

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
    // The cut and the view's document are built on a worker, the windows repainting and taking
    // no input meanwhile; the controls show them once they are done.
    RichText& loadTexto = target();
    RichText::Fill cut = loadTexto.beginFill();
    RichText::Fill shown = view.beginFill();
    QByteArray source;
    bool read = false;
    try {
        BusyWork::run([&] {
            // Deleted whichever step fails: a section the view never showed is left nowhere.
            const auto removal = qScopeGuard([&] { QFile::remove(temporary); });
            cut.adopt();
            shown.adopt();
            const auto back = qScopeGuard([&] {
                cut.giveBack();
                shown.giveBack();
            });
            SectionExtraction::extract(cut.document(), textCollection, textCollectionUpper, key,
                                       temporary);
            // A copy of the cut is made from the copy kept here, on a worker, with LoadTexto's
            // own document left to the GUI thread: no RTF reads back to the cut exactly.
            cut.keep();
            source = RichDocument::readFile(temporary);
            RichDocument::loadRtf(shown.document(), source);
            read = true;
        });
    } catch (...) {
        // LoadTexto keeps what the cut left in it; the view keeps its text.
        loadTexto.endFill(cut);
        view.abandonFill(shown);
        throw;
    }
    loadTexto.endFill(cut);
    if (read)
        view.endFill(shown, source);
}

void TextSections::copyLastSection()
{
    copyWholeText(target());
}
