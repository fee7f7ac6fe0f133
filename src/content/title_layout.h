#pragma once

#include <string>
#include <string_view>

// Where a title keeps what the views read: the files and folders of its data folder, the
// catalogue's sections and the key words of their entries, the text collection's sections. The
// views and the checker both read a title through these names. All are Windows-1252 bytes (plain
// ASCII here); the catalogue and the data folder match them without regard to case.
namespace TitleLayout {

// The files of the data folder.
inline constexpr std::string_view catalogueFile = "quintaral.ini";
inline constexpr std::string_view textCollectionFile = "quintaral.rtf";
// Played on every section switch, to stop the sound before.
inline constexpr std::string_view silenceFile = "none.wav";

// The folders of the pictures and sounds that the catalogue names.
inline constexpr std::string_view pictureFolder = "imagens";
inline constexpr std::string_view soundFolder = "sons";

// The path of a file of folder as the views write it: folder "\" name, or name alone for the
// data folder itself.
inline std::string inFolder(std::string_view folder, std::string_view name)
{
    std::string relative(folder);
    if (!relative.empty())
        relative += '\\';
    relative += name;
    return relative;
}

// The states: [estados] lists "code=name", [conectivos] holds under a state's code the word
// shown before its name ("de" when there is none), and the section named after each state
// numbers its pictures' captions landscapeWord1, 2, ... with their files in pictureFileWord1, 2,
// ...
inline constexpr std::string_view statesSection = "estados";
inline constexpr std::string_view connectivesSection = "conectivos";
inline constexpr std::string_view landscapeWord = "Paisagem";
inline constexpr std::string_view pictureFileWord = "figura";

// A numbered list of the catalogue: its items are word1, word2, ... up to the first missing or
// empty one; item n's text stands in textWord + n and its file, in folder, in fileWord + n
// (empty where the list has none).
struct ItemList {
    std::string_view section;
    std::string_view word;
    std::string_view textWord;
    std::string_view fileWord;
    std::string_view folder;
};
inline constexpr ItemList maps{"mapas", "", "", pictureFileWord, pictureFolder};
inline constexpr ItemList flags{"Bandeiras", "", "texto", pictureFileWord, pictureFolder};
inline constexpr ItemList soundDocuments{"Documentos Sonoros", "Texto", "", "Arquivo", soundFolder};
// Each hymn's name is the key of its text's section in the text collection.
inline constexpr ItemList hymns{"Hinos", "", "", "", ""};

// A folder whose pictures the documents view lists itself (mask, no hidden files, name order).
// It lists the folder under one spelling and opens its files under another, which the data
// folder's resolution without regard to case makes the same; captions names the section of the
// pictures' texts by their number in the listing.
struct ListedFolder {
    std::string_view listed;
    std::string_view opened;
    std::string_view captions;
};
inline constexpr std::string_view listedMask = "*.jpg";
inline constexpr ListedFolder historicPictures{"Imagens Historicas", "imagens historicas",
                                               "imagens"};
// The illustrations have no captions but one note on their author, under authorNoteKey.
inline constexpr ListedFolder illustrations{"Trevasc", "trevasc", "trevasc"};
inline constexpr std::string_view authorNoteKey = "1";

// The text collection's section that the reference view shows.
inline constexpr std::string_view referenceSection = "referencia";

} // namespace TitleLayout
