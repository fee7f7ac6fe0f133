#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The text collection: one RTF document of Windows-1252 bytes whose sections are opened by
// markers "[key]". A section runs from its marker's "]" up to the next "[" or the document's end;
// the cut ignores RTF structure, so the collection's author keeps markers outside brace groups.
namespace TextCollection {

// The file a section is written to before a rich-text control loads it.
inline constexpr char temporaryFileName[] = "~temp.rtf";

// Put before a cut section, with "}" after it, to make a complete document of it.
inline constexpr std::string_view sectionHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\deflangfe1046\\deftab708"
    "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}}";

// The file's bytes up to its first NUL, or all of them. A file larger than
// FileLimits::textCollection is refused before it is read, as a damaged one ("Out of memory").
// Throws Error with the run time's text of the failure ("File not found" for a missing file,
// "Path not found" for a missing folder).
std::string readRaw(const std::filesystem::path& path);

// How a marker stands in an RTF text: from its first "[" up to and including the next "]",
// or to the end when no "]" follows. Empty when the text holds no "[".
std::string_view markerForm(std::string_view rtf);

// The position of the first occurrence of upperMarker in upper at or after from, or npos; in
// time linear in both, whatever they hold.
size_t findMarker(std::string_view upper, std::string_view upperMarker, size_t from = 0);

// The section that follows the first occurrence of upperMarker in upper (the upper-cased copy
// of collection, byte for byte), cut from collection up to the next "[". Nothing when the
// marker is empty or does not occur.
std::optional<std::string_view> findSection(std::string_view collection, std::string_view upper,
                                            std::string_view upperMarker);

// The section as a complete RTF document in the fixed header's font and defaults.
std::string wrapSection(std::string_view section);

} // namespace TextCollection
