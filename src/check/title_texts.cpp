#include "check/title_texts.h"

#include "base/cp1252.h"
#include "base/error.h"
#include "content/path_qt.h"
#include "content/section_extraction.h"
#include "content/text_collection.h"
#include "rtf/rich_document.h"

#include <QFile>
#include <QScopeGuard>

namespace {

QString checkerFolderTemplate()
{
    return qtPath(SectionExtraction::temporaryFolder()) + QStringLiteral("/quintaral-check-XXXXXX");
}

} // namespace

TitleTexts::TitleTexts(std::string collection)
    : collection_(std::move(collection)), upper_(upperCp1252(collection_)),
      folder_(checkerFolderTemplate())
{
    if (!folder_.isValid())
        throw SectionExtraction::noTemporaryFile();
    temporary_ = folder_.filePath(QLatin1String(TextCollection::temporaryFileName));
}

std::string TitleTexts::upperMarker(const QString& key)
{
    return SectionExtraction::upperMarker(control_, key, temporary_);
}

QString TitleTexts::shownText(const QString& key)
{
    return shownDocument(key).toPlainText();
}

const QTextDocument& TitleTexts::shownDocument(const QString& key)
{
    const auto removal = qScopeGuard([&] { QFile::remove(temporary_); });
    SectionExtraction::extract(control_, collection_, upper_, key, temporary_);
    RichDocument::loadRtfFile(view_, temporary_);
    return view_;
}
