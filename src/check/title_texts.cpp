/*
 * Cuts single sections out of a title's text collection and loads them into a document, either
 * straight from memory or through a temporary file. The collection and its upper-cased copy stay
 * as constructed, while the documents and breaks_ are reused, so a result must be read before the
 * next section is loaded.
 */
#include "check/title_texts.h"

#include "base/cp1252.h"
#include "base/error.h"
#include "content/path_qt.h"
#include "content/section_extraction.h"
#include "content/text_collection.h"
#include "rtf/rich_document.h"
#include "rtf/rtf_writer.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>

namespace {

QString checkerFolderTemplate()
{
    return qtPath(SectionExtraction::temporaryFolder()) + QStringLiteral("/quintaral-check-XXXXXX");
}

} // namespace

// upper_ is made from the member, as the parameter is already moved from; this relies on
// collection_ being declared first.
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
    // The control writes printable ASCII other than a backslash and braces as it stands, and a
    // title of a million hymns asks for a million markers.
    const bool plain = std::all_of(key.begin(), key.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'\\' && c != u'{' && c != u'}';
    });
    // Key "ab" gives "[AB]" here with no document built.
    if (plain)
        return upperCp1252((QLatin1Char('[') + key + QLatin1Char(']')).toLatin1().toStdString());
    control_.clear();
    RichDocument::appendLine(control_, QLatin1Char('[') + key + QLatin1Char(']'));
    const QByteArray rtf = writeRtf(control_);
    return upperCp1252(
        TextCollection::markerForm(std::string_view(rtf.constData(), size_t(rtf.size()))));
}

bool TitleTexts::showsText(size_t markerEnd)
{
    std::string_view section = std::string_view(collection_).substr(markerEnd);
    // With "[A]x[B]y" and markerEnd 3 this leaves "x"; with no further "[" the rest of the
    // collection is taken.
    section = section.substr(0, section.find('['));
    const std::string document = TextCollection::wrapSection(section);
    breaks_ = {};
    // fromRawData does not copy, so document must outlive the load.
    RichDocument::loadRtf(
        view_, QByteArray::fromRawData(document.data(), qsizetype(document.size())), &breaks_);
    return !view_.toPlainText().trimmed().isEmpty();
}

QString TitleTexts::shownText(const QString& key)
{
    return shownDocument(key).toPlainText();
}

const QTextDocument& TitleTexts::shownDocument(const QString& key)
{
    // Removes the file on every way out, also when extraction or loading throws.
    const auto removal = qScopeGuard([&] { QFile::remove(temporary_); });
    breaks_ = {};
    SectionExtraction::extract(control_, collection_, upper_, key, temporary_, &breaks_);
    RichDocument::loadRtfFile(view_, temporary_);
    return view_;
}
