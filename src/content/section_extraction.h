#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

class Error;
class QTextDocument;
struct TextBreaks;

// How a view gets one section of the text collection: through a document handled as the
// rich-text control handles its own, and a temporary file, so that the marker takes the
// control's own escapes and the section comes back as the control's own RTF rendering. The
// program (on its hidden control's document) and the title checker both cut this way.
namespace SectionExtraction {

// The folder for the temporary file: the user's private one (os/private_folder.h). Not the drive
// root, where ordinary users cannot write, and no shared folder, where a fixed name could be a
// link planted by someone else. Throws noTemporaryFile() when there is none.
std::filesystem::path temporaryFolder();
// The failure of a temporary file with no place to go: "Cannot create file ~temp.rtf".
Error noTemporaryFile();

// The marker "[" + key + "]" as the control writes it into an RTF document, upper-cased: the
// form that is searched for in the collection's upper-cased copy. Passes through temporary and
// leaves document holding the marker.
std::string upperMarker(QTextDocument& document, const QString& key, const QString& temporary);

// Leaves the section of key, without its leading blank lines, in document, and as a complete RTF
// document in temporary. A key without a section gives an empty document. collection and upper
// are the collection's text and its upper-cased copy. What the reader broke of the section as too
// long for the layout is counted in breaks, when given. Throws Error when a step fails.
void extract(QTextDocument& document, std::string_view collection, std::string_view upper,
             const QString& key, const QString& temporary, TextBreaks* breaks = nullptr);

} // namespace SectionExtraction
