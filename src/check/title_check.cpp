/*
 * Checks the data folder of a title and returns what is wrong with its catalogue, its pictures and
 * sounds and its text collection as a list of findings. TitleCheck::run keeps a fixed order:
 * checkCatalogueFile fills stored_ and its indexes, from which later findings take their line
 * numbers. The list and folder checks add to sectionsRead_, which checkSections then compares with
 * what is stored, and checkList keeps the hymns' names for checkTexts. catalog_ answers as the
 * views would read, while stored_ also holds repeated and unread entries. The checks here limit
 * findings alike through counted; FileCheck is handed findings_ itself.
 */
#include "check/title_check.h"

#include "base/cp1252.h"
#include "base/cp1252_qt.h"
#include "base/error.h"
#include "base/file_limits.h"
#include "base/text_limits.h"
#include "check/collection_scan.h"
#include "check/file_check.h"
#include "check/title_texts.h"
#include "content/folder_listing.h"
#include "content/path_qt.h"
#include "content/text_collection.h"
#include "os/regular_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

QString cp(std::string_view text)
{
    return fromCp1252(text);
}

// This name is also half of the group that counted keeps, so catalogue findings must all carry
// this same text to be counted together.
const QString catalogueName = QString::fromLatin1(TitleLayout::catalogueFile);
const QString collectionName = QString::fromLatin1(TitleLayout::textCollectionFile);

QString inQuotes(std::string_view text)
{
    return QLatin1Char('"') + cp(text) + QLatin1Char('"');
}

// n when key is word followed by n in decimal without sign or leading zeros, as the views form
// their keys; else 0, a number no read uses.
size_t numberAfter(std::string_view key, std::string_view word)
{
    // The key must be longer than the word, so a bare word gives 0 and digits has a first
    // character to look at below.
    if (key.size() <= word.size() || !equalNoCaseCp1252(key.substr(0, word.size()), word))
        return 0;
    const std::string_view digits = key.substr(word.size());
    // Eighteen digits stay below 10^18 and so fit a 64-bit size_t without overflow.
    if (digits.front() == '0' || digits.size() > 18)
        return 0;
    size_t n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars takes no sign for an unsigned number and stops at the first character that is no
    // digit: "-1" fails outright, and "12a" reads 12 but leaves end short of the last character,
    // so both give 0.
    return error == std::errc() && end == digits.data() + digits.size() ? n : 0;
}

// Returns the bytes as they stand, NULs and line ends included, so that an index into them can be
// turned into a line number of the file.
std::string rawBytes(const fs::path& path, std::uint64_t limit)
{
    RegularFile file(path, limit);
    std::string bytes;
    file.readAll(bytes);
    return bytes;
}

QString undefinedByte(char c)
{
    // Without the cast a byte from 0x80 up would be negative where char is signed, and print as
    // another number. Only the digits are upper-cased: the byte 0x9d gives "0x9D".
    return QStringLiteral("byte 0x%1 is no character of Windows-1252")
        .arg(QString::number(static_cast<unsigned char>(c), 16).toUpper());
}

// The lists of the maps and documents, and the folders the documents view lists.
const TitleLayout::ItemList* const itemLists[] = {
    &TitleLayout::maps,
    &TitleLayout::flags,
    &TitleLayout::soundDocuments,
    &TitleLayout::hymns,
};
// Both tables hold addresses, not copies: checkList knows the hymns and checkFolder the
// illustrations by comparing addresses, so an entry must point at the object in TitleLayout
// itself.
const TitleLayout::ListedFolder* const listedFolders[] = {
    &TitleLayout::historicPictures,
    &TitleLayout::illustrations,
};

} // namespace

TitleCheck::TitleCheck(DataFolder folder) : folder_(std::move(folder)) {}

std::vector<Finding> TitleCheck::run()
{
    // alikeIndex_ holds positions in alike_, so the two are cleared together.
    findings_.clear();
    alike_.clear();
    alikeIndex_.clear();
    summary_ = {};
    // checkStates reads these two sections by their fixed names. The names of all others are added
    // as the checks reach them.
    sectionsRead_ = {std::string(TitleLayout::statesSection),
                     std::string(TitleLayout::connectivesSection)};
    checkCatalogueFile();
    checkStates();
    for (const TitleLayout::ItemList* list : itemLists)
        checkList(*list);
    for (const TitleLayout::ListedFolder* folder : listedFolders)
        checkFolder(*folder);
    // Has to follow the lists and folders: a section not yet in sectionsRead_ would be reported as
    // unused.
    checkSections();
    checkValues();
    checkTexts();
    // The note goes through report, not add: add would count it in the very group it sums up,
    // which is already over the limit, and drop it.
    for (const Alike& alike : alike_)
        if (alike.count > reportedAlike)
            report({{}, alike.file, 0, {}, {}, {}}, alike.kind,
                   QStringLiteral("%1 more findings of this kind in this file are not listed")
                       .arg(alike.count - reportedAlike));

    // Silence is a sound of the title: without it every section switch rings the bell.
    FileCheck(folder_, findings_, summary_.files)
        .sound({{}, cp(TitleLayout::silenceFile), 0, {}, {}, {}}, "", TitleLayout::silenceFile,
               false);
    return findings_;
}

// Counts one more finding of this kind in this file and tells whether it is beyond reportedAlike,
// that is, to be left out. Each call counts, so a caller asks once per finding and then uses
// report; add would count it a second time. The kind is kept as a pointer, so it must be a literal
// or live as long as one.
bool TitleCheck::counted(const char* kind, const QString& file)
{
    const std::pair<const char*, QString> group{kind, file};
    auto index = alikeIndex_.constFind(group);
    if (index == alikeIndex_.cend()) {
        // The size is taken before the push_back, so it is the position the new group is about to
        // get.
        index = alikeIndex_.insert(group, alike_.size());
        alike_.push_back({kind, file, 0});
    }
    return ++alike_[*index].count > reportedAlike;
}

// Adds the finding without asking for the limit, and fills in its kind and message. This is why
// callers leave these two fields, the first and the last, empty.
void TitleCheck::report(Finding where, const char* kind, const QString& message)
{
    // The kinds are a few literals: one string each, shared by all their findings.
    static std::unordered_map<const char*, QString> kinds;
    auto [known, added] = kinds.try_emplace(kind);
    if (added)
        known->second = QString::fromLatin1(kind);
    where.kind = known->second;
    where.message = message;
    findings_.push_back(std::move(where));
}

// The place and the message are built by the caller even if the limit then drops them. Loops over
// many entries therefore ask counted first and spare themselves the lookup and the text.
void TitleCheck::add(Finding where, const char* kind, const QString& message)
{
    if (!counted(kind, where.file))
        report(std::move(where), kind, message);
}

// Has to run after each change of stored_, since sectionIndex_, firstSection_ and keys_ all refer
// to sections by their position in it. The slots of keys_ start empty and are filled by keysOf
// when first needed.
void TitleCheck::indexStored()
{
    // Each lookup by name is then one hash lookup: a catalogue of 100,000 sections or keys is
    // checked in time linear in its size.
    sectionIndex_.clear();
    firstSection_.assign(stored_.size(), false);
    keys_.clear();
    keys_.resize(stored_.size());
    // try_emplace keeps the entry that is already there, so the first section of a name wins.
    // Sections "A", "B", "a" give the index A to 0 and B to 1, and the flags true, true, false.
    for (size_t i = 0; i < stored_.size(); ++i)
        firstSection_[i] = sectionIndex_.try_emplace(upperCp1252(stored_[i].name), i).second;
}

// Indexes the keys of a section on first use. The section must be an element of stored_, not a
// copy, because its address gives the slot. The returned reference stays valid until indexStored
// runs again, as nothing else resizes or clears keys_.
const TitleCheck::Keys& TitleCheck::keysOf(const Catalog::StoredSection& section)
{
    std::unique_ptr<Keys>& keys = keys_[size_t(&section - stored_.data())];
    if (!keys) {
        keys = std::make_unique<Keys>();
        keys->isFirst.resize(section.entries.size());
        // As with the sections, the first key of a name wins: first gives its position, and
        // isFirst is false for each repetition.
        for (size_t k = 0; k < section.entries.size(); ++k)
            keys->isFirst[k] =
                keys->first.try_emplace(upperCp1252(section.entries[k].key), k).second;
    }
    return *keys;
}

// Finds a section without regard to case, the first one if the name is repeated, or null if there
// is none. The pointer leads into stored_ and is good only until that changes.
const Catalog::StoredSection* TitleCheck::stored(std::string_view section) const
{
    const auto found = sectionIndex_.find(upperCp1252(section));
    return found == sectionIndex_.end() ? nullptr : &stored_[found->second];
}

Finding TitleCheck::at(std::string_view section, std::string_view key)
{
    Finding where;
    where.file = catalogueName;
    where.section = cp(section);
    where.key = cp(key);
    if (const Catalog::StoredSection* s = stored(section)) {
        where.section = cp(s->name);
        where.line = int(s->line);
        const auto& keys = keysOf(*s).first;
        if (const auto found = keys.find(upperCp1252(key)); found != keys.end()) {
            const Catalog::StoredEntry& entry = s->entries[found->second];
            where.line = int(entry.line);
            where.key = cp(entry.key);
        }
    }
    return where;
}

// With a missing, too large or unreadable catalogue this returns before it fills stored_ and the
// indexes. The run is not ended by that: the folders and the text collection are still checked.
void TitleCheck::checkCatalogueFile()
{
    const fs::path path = folder_.resolve(TitleLayout::catalogueFile);
    // Opened before the file is examined, and whatever comes of that, because the later checks
    // read through catalog_.
    catalog_.OpenCatalog(path);
    const Finding file{{}, catalogueName, 0, {}, {}, {}};
    switch (RegularFile(path, FileLimits::catalogue).problem()) {
    case RegularFile::Problem::None:
        break;
    case RegularFile::Problem::NotFound:
    case RegularFile::Problem::FolderNotFound:
    case RegularFile::Problem::NotRegular:
        add(file, "missing-file",
            QStringLiteral("the catalogue is missing: every list of the views is empty"));
        return;
    case RegularFile::Problem::TooLarge:
        // The shift by 20 turns the limit from bytes into MB of 1,048,576 bytes.
        add(file, "file-too-large",
            QStringLiteral("the catalogue is larger than %1 MB: the program reads it as empty, "
                           "so every list of the views is empty")
                .arg(FileLimits::catalogue >> 20));
        return;
    default:
        add(file, "unreadable-file",
            QStringLiteral("the catalogue cannot be read: every list of the views is empty"));
        return;
    }
    stored_ = catalog_.listStored();
    indexStored();

    // Line by line, as the catalogue reader splits them.
    const std::string bytes = rawBytes(path, FileLimits::catalogue);
    int line = 1;
    // One flag serves both kinds of bad byte, so a line yields one finding at most, for the first
    // of them.
    bool reported = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
            reported = false;
        } else if (c == '\0' && !reported) {
            add({{}, catalogueName, line, {}, {}, {}}, "nul-byte",
                QStringLiteral(
                    "a NUL byte ends the line here: the rest of the line is never read"));
            reported = true;
        } else if (!definedInCp1252(c) && !reported) {
            add({{}, catalogueName, line, {}, {}, {}}, "not-cp1252", undefinedByte(c));
            reported = true;
        }
    }
}

// Follows each state from its line in the state list to the section of its own and on to the
// pictures named there, and collects the codes against which the connectives are held at the end.
void TitleCheck::checkStates()
{
    FileCheck files(folder_, findings_, summary_.files);
    listStates_.clear();
    catalog_.ReadSectionLines(TitleLayout::statesSection, listStates_);
    summary_.states = listStates_.size();
    std::unordered_set<std::string> codes; // upper-cased
    for (const std::string& line : listStates_) {
        const size_t eq = line.find('=');
        // A line without "=" would give the whole line both as code and as name, since npos + 1
        // wraps round to 0.
        const std::string code = line.substr(0, eq);
        // The state list shows the name, and the view reads the state's section by it.
        const std::string name = toCp1252(cp(line.substr(eq + 1)));
        codes.insert(upperCp1252(code));
        // Noted before any test, so that a state's section counts as read even if it turns out to
        // have no pictures.
        sectionsRead_.push_back(name);

        // The list ends at the first number that is missing or empty, and captions[n - 1] is the
        // caption numbered n.
        const std::vector<std::string> captions =
            catalog_.ReadNumberedList(name, TitleLayout::landscapeWord);
        if (!stored(name)) {
            add(at(TitleLayout::statesSection, code), "state-no-section",
                QStringLiteral("the state %1 has no section of its own: it shows no pictures")
                    .arg(inQuotes(name)));
            continue;
        }
        if (captions.empty())
            add(at(TitleLayout::statesSection, code), "state-no-pictures",
                QStringLiteral("the state %1 has no pictures: its section has no %2")
                    .arg(inQuotes(name), inQuotes(std::string(TitleLayout::landscapeWord) + "1")));
        for (size_t n = 1; n <= captions.size(); ++n) {
            const std::string key = std::string(TitleLayout::pictureFileWord) + std::to_string(n);
            const std::string file = catalog_.ReadCatalogValue(name, key, "");
            if (file.empty()) {
                // The key that is missing may have no line of its own, so the finding takes the
                // line of the caption with the same number and then names the missing key.
                Finding where =
                    at(name, std::string(TitleLayout::landscapeWord) + std::to_string(n));
                where.key = cp(key);
                add(where, "missing-entry",
                    QStringLiteral("picture %1 %2 names no file")
                        .arg(n)
                        .arg(inQuotes(captions[n - 1])));
                continue;
            }
            files.picture(at(name, key), TitleLayout::pictureFolder, file, true);
        }
        // Done even without captions: a section whose captions start at 2 has a count of 0 here,
        // and its caption 2 is then reported as lying behind a gap.
        checkKeys(name, TitleLayout::landscapeWord, {TitleLayout::pictureFileWord},
                  captions.size());
    }

    // Comes after the loop, since a code may be judged unknown only once those of all states are
    // collected.
    if (const Catalog::StoredSection* connectives = stored(TitleLayout::connectivesSection))
        for (const Catalog::StoredEntry& entry : connectives->entries)
            if (!codes.count(upperCp1252(entry.key)))
                add(at(TitleLayout::connectivesSection, entry.key), "unknown-connective",
                    QStringLiteral("no state in [%1] has the code %2")
                        .arg(cp(TitleLayout::statesSection), inQuotes(entry.key)));
}

// Checks that each item of a numbered list has its text and its file. An empty textWord or
// fileWord means that the items of this list have no such companion, so it is neither demanded nor
// accepted as a key.
void TitleCheck::checkList(const TitleLayout::ItemList& list)
{
    const std::string_view section = list.section;
    FileCheck files(folder_, findings_, summary_.files);
    sectionsRead_.emplace_back(section);
    const std::vector<std::string> items = catalog_.ReadNumberedList(section, list.word);
    // The order is kept too: checkTexts takes the position plus 1 as the number of the hymn.
    if (&list == &TitleLayout::hymns)
        hymns_ = items;
    Words companions;
    for (const std::string_view word : {list.textWord, list.fileWord})
        if (!word.empty())
            companions.push_back(word);

    for (size_t n = 1; n <= items.size(); ++n) {
        const std::string number = std::to_string(n);
        // Where the item stands, found only for a finding: a list may hold millions.
        const auto item = [&] { return at(section, std::string(list.word) + number); };
        const std::string textKey = std::string(list.textWord) + number;
        // With "" as the default, a key that is missing and one that is empty look the same and
        // are reported alike.
        if (!list.textWord.empty() && catalog_.ReadCatalogValue(section, textKey, "").empty()) {
            Finding where = item();
            where.key = cp(textKey);
            add(where, "missing-entry",
                QStringLiteral("item %1 %2 has no text").arg(n).arg(inQuotes(items[n - 1])));
        }
        if (list.fileWord.empty())
            continue;
        const std::string key = std::string(list.fileWord) + number;
        const std::string file = catalog_.ReadCatalogValue(section, key, "");
        if (file.empty()) {
            Finding where = item();
            where.key = cp(key);
            add(where, "missing-entry",
                QStringLiteral("item %1 %2 names no file").arg(n).arg(inQuotes(items[n - 1])));
        } else if (list.folder == TitleLayout::soundFolder) {
            files.sound(at(section, key), list.folder, file, true);
        } else {
            files.picture(at(section, key), list.folder, file, true);
        }
    }
    checkKeys(section, list.word, companions, items.size());
}

void TitleCheck::checkFolder(const TitleLayout::ListedFolder& folder)
{
    // Noted before the folder is looked at. Otherwise a missing folder would also make its
    // captions show up as an unread section.
    sectionsRead_.emplace_back(folder.captions);
    const QString name = cp(folder.opened);
    const Finding where{{}, name, 0, {}, {}, {}};
    const fs::path path = folder_.resolve(folder.listed);
    std::error_code error;
    QStringList list;
    // With an error code is_directory returns false on failure instead of throwing. A missing
    // folder, one that cannot be examined and one that the listing refuses thus all end in the
    // same finding.
    bool listed = fs::is_directory(path, error);
    if (listed) {
        // The program's own listing: its mask, order and refusals.
        try {
            FolderListing::checkListable(qtPath(path));
            list = FolderListing::matchingFiles(qtPath(path),
                                                QString::fromLatin1(TitleLayout::listedMask));
        } catch (const Error&) {
            listed = false;
        }
    }
    if (!listed) {
        add(where, "missing-folder", QStringLiteral("the folder is missing or cannot be listed"));
        return;
    }

    FileCheck files(folder_, findings_, summary_.files);
    // The names come from folder.listed, but each picture is looked up under folder.opened, so a
    // file found in the first can still be missing from the second.
    for (const QString& file : list)
        files.picture({{}, name + QLatin1Char('/') + file, 0, {}, {}, {}}, folder.opened,
                      toCp1252(file), false);

    const size_t count = size_t(list.size());
    const Catalog::StoredSection* captions = stored(folder.captions);
    if (!captions)
        return;
    if (&folder == &TitleLayout::illustrations) {
        // One note on the author, shown by a button of the illustrations.
        const std::string_view note = TitleLayout::authorNoteKey;
        // Without illustrations the note is not asked for.
        if (count > 0 && catalog_.ReadCatalogValue(folder.captions, note, "").empty())
            add(at(folder.captions, note), "missing-entry",
                QStringLiteral("the note on the author is empty"));
        for (const Catalog::StoredEntry& entry : captions->entries)
            if (entry.key != note && !counted("unused-key", catalogueName))
                report(at(folder.captions, entry.key), "unused-key",
                       QStringLiteral("no view reads this key"));
        return;
    }
    // One caption per picture, numbered by the folder's order.
    for (const Catalog::StoredEntry& entry : captions->entries) {
        // With an empty word the whole key must be the number. For a folder of 12 pictures "12" is
        // fine, "13" is a caption without a picture, and "012" gives 0 and is an unused key.
        const size_t n = numberAfter(entry.key, "");
        // Once the limit for unused keys is reached, a key with n = 0 goes on to the second test,
        // but 0 is never greater than count, so it is not counted there too.
        if (n == 0 && !counted("unused-key", catalogueName))
            report(at(folder.captions, entry.key), "unused-key",
                   QStringLiteral("no view reads this key"));
        else if (n > count && !counted("caption-without-picture", catalogueName))
            report(at(folder.captions, entry.key), "caption-without-picture",
                   QStringLiteral("caption %1 has no picture: \"%2\" holds no more than %3")
                       .arg(n)
                       .arg(cp(folder.listed))
                       .arg(count));
    }
}

// Reports the keys of a numbered section that no view reads, where count is the number of items
// the list yields. With word W, companion F and count 2, the keys W1, W2, W4, W5, F4 and F9 give
// one gap at W4, as W3 is missing; F4 passes in silence because item 4 is known to lie beyond the
// gap, and F9 is reported because there is no item 9 at all.
void TitleCheck::checkKeys(std::string_view section, std::string_view word, const Words& companions,
                           size_t count)
{
    const Catalog::StoredSection* s = stored(section);
    if (!s)
        return;
    // Each key's first occurrence; a repeated one is reported on its own.
    std::vector<const Catalog::StoredEntry*> entries;
    const std::vector<bool>& first = keysOf(*s).isFirst;
    for (size_t k = 0; k < s->entries.size(); ++k)
        if (first[k])
            entries.push_back(&s->entries[k]);

    // The list stops at its first missing or empty item: the items numbered after it are never
    // read, nor are their companions.
    std::set<size_t> beyond;
    const Catalog::StoredEntry* firstBeyond = nullptr;
    size_t lowest = 0;
    for (const Catalog::StoredEntry* entry : entries) {
        const size_t n = numberAfter(entry->key, word);
        if (n == 0 || n <= count)
            continue;
        // Empty items are noted as well, to keep their companions quiet, but do not make a gap: an
        // empty item at the very end just ends the list.
        beyond.insert(n);
        if (!entry->value.empty() && (!firstBeyond || n < lowest)) {
            firstBeyond = entry;
            lowest = n;
        }
    }
    if (firstBeyond)
        add(at(section, firstBeyond->key), "list-gap",
            QStringLiteral("the list stops after item %1, as \"%2%3\" is missing or empty: this "
                           "item and those after it are never read")
                .arg(count)
                .arg(cp(word))
                .arg(count + 1));

    // A key belongs to the first companion word that it fits with a number. One that fits neither
    // a companion nor the list's own word is read by nobody.
    for (const Catalog::StoredEntry* entry : entries) {
        bool companion = false;
        for (const std::string_view c : companions) {
            const size_t n = numberAfter(entry->key, c);
            if (n == 0)
                continue;
            companion = true;
            if (n > count && !beyond.count(n) && !counted("unused-key", catalogueName))
                report(at(section, entry->key), "unused-key",
                       QStringLiteral("the list has no item %1: this key is never read").arg(n));
            break;
        }
        if (!companion && numberAfter(entry->key, word) == 0
            && !counted("unused-key", catalogueName))
            report(at(section, entry->key), "unused-key", QStringLiteral("no view reads this key"));
    }
}

// Takes only the first section of a name, as checkSections passes it no other, and reports each
// key in it after the first of the same name.
void TitleCheck::checkRepeatedKeys(const Catalog::StoredSection& section)
{
    const std::vector<bool>& first = keysOf(section).isFirst;
    for (size_t k = 0; k < section.entries.size(); ++k) {
        if (first[k])
            continue;
        if (counted("unused-key", catalogueName))
            continue;
        const Catalog::StoredEntry& entry = section.entries[k];
        // at always leads to the first occurrence, so it supplies the line quoted in the message,
        // while the finding itself is put together by hand with the line of the repetition.
        const Finding first = at(section.name, entry.key);
        report({{}, catalogueName, int(entry.line), cp(section.name), cp(entry.key), {}},
               "unused-key",
               QStringLiteral("the key occurs again (first at line %1): only the first is read")
                   .arg(first.line));
    }
}

// Sorts each stored section into one of three cases: a repeated one, one that nothing reads, or
// one that is read and has its repeated keys looked for.
void TitleCheck::checkSections()
{
    std::unordered_set<std::string> read;
    for (const std::string& name : sectionsRead_)
        read.insert(upperCp1252(name));
    for (size_t i = 0; i < stored_.size(); ++i) {
        const Catalog::StoredSection& section = stored_[i];
        const auto where = [&] {
            return Finding{{}, catalogueName, int(section.line), cp(section.name), {}, {}};
        };
        // A repeated section gets this one finding, and its keys are not searched for repetitions.
        // The lookup in the message cannot give null, because the section's own name is in the
        // index.
        if (!firstSection_[i]) {
            if (!counted("unused-section", catalogueName))
                report(where(), "unused-section",
                       QStringLiteral("the section occurs again (first at line %1): only the first "
                                      "is read")
                           .arg(stored(section.name)->line));
            continue;
        }
        if (!read.count(upperCp1252(section.name))) {
            if (!counted("unused-section", catalogueName))
                report(where(), "unused-section", QStringLiteral("no view reads this section"));
        } else {
            checkRepeatedKeys(section);
        }
    }
}

// Goes through all stored sections, unread and repeated ones too. A value of exactly
// maxValueLength passes. The check depends on listStored handing over values uncut.
void TitleCheck::checkValues()
{
    for (const Catalog::StoredSection& section : stored_)
        for (const Catalog::StoredEntry& entry : section.entries)
            if (entry.value.size() > Catalog::maxValueLength
                && !counted("value-too-long", catalogueName))
                report({{}, catalogueName, int(entry.line), cp(section.name), cp(entry.key), {}},
                       "value-too-long",
                       QStringLiteral("the value has %1 characters: the program reads only its "
                                      "first %2")
                           .arg(entry.value.size())
                           .arg(Catalog::maxValueLength));
}

// Adds up to four findings for one section, one for each limit that is passed, however often it is
// passed. Each goes to the same place, the line of the section's marker.
void TitleCheck::checkLongText(const TextBreaks& breaks, const Finding& where)
{
    if (breaks.words > 0)
        add(where, "long-word",
            QStringLiteral("%1 word(s) of more than %2 characters without a space: the views "
                           "break each with a line break")
                .arg(breaks.words)
                .arg(TextLimits::word));
    if (breaks.paragraphs > 0)
        add(where, "long-paragraph",
            QStringLiteral("the views break paragraphs of more than %1 characters or %2 runs "
                           "of formatting, here %3 time(s)")
                .arg(TextLimits::paragraph)
                .arg(TextLimits::paragraphRuns)
                .arg(breaks.paragraphs));
    if (breaks.fonts > 0)
        add(where, "many-fonts",
            QStringLiteral("the text uses more than %1 font families: the views show text in "
                           "the others in the default font")
                .arg(TextLimits::fontFamilies));
    if (breaks.formats > 0)
        add(where, "dense-formatting",
            QStringLiteral("the text changes its formatting more than %1 times within %2 "
                           "characters: the views show the further changes in the formatting "
                           "before them, here %3 time(s)")
                .arg(TextLimits::formatChanges)
                .arg(TextLimits::formatStretch)
                .arg(breaks.formats));
}

// Works in three passes: over the raw bytes for those that cannot be read, over the markers for
// each section the views ask for, and over the brackets for those that cut a section short. It
// needs hymns_ from checkList.
void TitleCheck::checkTexts()
{
    const Finding file{{}, collectionName, 0, {}, {}, {}};
    const fs::path path = folder_.resolve(TitleLayout::textCollectionFile);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        add(file, "missing-file",
            QStringLiteral("the text collection is missing: the program starts with an error and "
                           "opens no catalogue"));
        return;
    }
    std::string collection;
    try {
        collection = TextCollection::readRaw(path);
    } catch (const Error& e) {
        // Damaged is reported as a file over the size limit, and each other kind of error as one
        // that cannot be read.
        if (e.kind() == Error::Kind::Damaged)
            add(file, "file-too-large",
                QStringLiteral("the text collection is larger than %1 MB: the program starts with "
                               "an error (%2) and opens no catalogue")
                    .arg(FileLimits::textCollection >> 20)
                    .arg(e.text()));
        else
            add(file, "unreadable-file",
                QStringLiteral("the text collection cannot be read (%1)").arg(e.text()));
        return;
    }

    // The bytes beyond a NUL are never read, so they are not looked at either.
    const std::string bytes = rawBytes(path, FileLimits::textCollection);
    // Line numbers are taken from the raw bytes even for positions found later in texts.upper().
    // The upper-cased text must therefore match the file byte for byte in length and order up to
    // the first NUL.
    const CollectionScan lines(bytes);
    int reportedLine = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') {
            add({{}, collectionName, lines.lineAt(i), {}, {}, {}}, "nul-byte",
                QStringLiteral("a NUL byte: the program reads the text collection only up to it"));
            break;
        }
        // Gives one finding per line, however many undefined bytes the line holds.
        if (!definedInCp1252(bytes[i]) && lines.lineAt(i) != reportedLine) {
            reportedLine = lines.lineAt(i);
            add({{}, collectionName, reportedLine, {}, {}, {}}, "not-cp1252",
                undefinedByte(bytes[i]));
        }
    }

    // The collection is moved away here; from now on it is reached through texts.collection().
    TitleTexts texts(std::move(collection));
    const CollectionScan scan(texts.collection());
    // Gives the brace depth of the "[" at this position by binary search, so the brackets must be
    // sorted by position. A position that is no known bracket counts as depth 1, outside any inner
    // group.
    const auto depthAt = [&](size_t position) {
        const auto& brackets = scan.brackets();
        const auto it = std::lower_bound(
            brackets.begin(), brackets.end(), position,
            [](const CollectionScan::Bracket& b, size_t p) { return b.position < p; });
        return it != brackets.end() && it->position == position ? it->depth : 1;
    };

    // The key is what the findings show; the marker is the upper-cased form that is searched for
    // in the upper-cased collection. An empty marker is treated as one that is missing.
    struct Section {
        QString key;
        std::string marker;
    };
    // The keys with a marker, in the order of keys.
    std::vector<Section> sections;
    // Each key with the number of the hymn that names it (0: the reference text).
    std::vector<std::pair<std::string_view, size_t>> keys{{TitleLayout::referenceSection, 0}};
    // These are views into the strings of hymns_, which must stay unchanged while keys is in use.
    for (size_t i = 0; i < hymns_.size(); ++i)
        keys.emplace_back(hymns_[i], i + 1);
    const auto named = [&](size_t hymn) {
        return hymn == 0 ? file : at(TitleLayout::hymns.section, std::to_string(hymn));
    };
    for (const auto& [keyBytes, hymn] : keys) {
        // The hymns' names reach the extraction as the text of the view's list.
        const QString key = cp(keyBytes);
        if (key.contains(QLatin1Char('[')) || key.contains(QLatin1Char(']'))) {
            add(named(hymn), "bad-key",
                QStringLiteral("the name holds \"[\" or \"]\": no marker can open its section"));
            continue;
        }
        sections.push_back({key, texts.upperMarker(key)});
    }

    // Where each marker stands first and again, from one walk over the "[" of the collection. A
    // marker runs from its "[" to the first "]" after it and holds no other "[", so only a "["
    // whose next "]" comes before the next "[" can open one, and each byte is looked at once.
    const std::string_view upper = texts.upper();
    const size_t none = std::string_view::npos;
    struct Places {
        size_t first = std::string_view::npos;
        size_t again = std::string_view::npos;
    };
    // The keys here are views into the marker strings of sections. A short string may store its
    // characters within itself, so sections must not grow or be reordered from here on. Two hymns
    // of the same name share one entry.
    std::unordered_map<std::string_view, Places> places;
    for (const Section& s : sections)
        if (!s.marker.empty())
            places.try_emplace(s.marker);
    // Gives the marker from open to close, or an empty view if another "[" comes first. In "[A[B]"
    // the "[" at 0 has its next "[" at 2, before the "]" at 4, and gives nothing; the one at 2
    // gives "[B]".
    const auto markerAt = [&](size_t open, size_t close) {
        const size_t next = upper.find('[', open + 1);
        return close != none && (next == none || close < next)
                   ? upper.substr(open, close - open + 1)
                   : std::string_view();
    };
    for (size_t open = upper.find('['), close = upper.find(']'); open != none;
         open = upper.find('[', open + 1)) {
        // close is moved only when it has fallen behind, and only forward. In "x]y[A]" it starts
        // at 1, lies before the "[" at 3 and moves on to 5.
        if (close != none && close < open)
            close = upper.find(']', open);
        const std::string_view marker = markerAt(open, close);
        if (marker.empty())
            continue;
        // Only the first two places are kept; a third or later occurrence changes nothing.
        if (const auto found = places.find(marker); found != places.end()) {
            Places& at = found->second;
            if (at.first == none)
                at.first = open;
            else if (at.again == none)
                at.again = open;
        }
    }

    for (const Section& section : sections) {
        const Places found = section.marker.empty() ? Places{} : places.at(section.marker);
        // Sections without a marker are counted first, so that those over the limit cost no text.
        // The finding below must then use report, as it is already counted.
        if (found.first == none && counted("marker-missing", collectionName))
            continue;
        Finding where = file;
        where.section = section.key;
        if (found.first == none) {
            report(where, "marker-missing",
                   QStringLiteral("the section is missing: no marker \"[%1]\", so the view shows "
                                  "nothing")
                       .arg(section.key));
            continue;
        }
        ++summary_.texts;
        where.line = lines.lineAt(found.first);
        // The copy moves to the line of the second marker, while where keeps the line of the first
        // for the message and the checks below.
        if (found.again != none) {
            Finding second = where;
            second.line = lines.lineAt(found.again);
            add(second, "marker-twice",
                QStringLiteral("the marker occurs again (first at line %1): the views show only "
                               "the section after the first")
                    .arg(where.line));
        }
        // Only the first of these that applies is reported, and the text is measured only if it
        // shows something. shownBreaks takes no position, so it has to follow the showsText call
        // for the same section. That call starts just behind the "]" of the marker.
        if (depthAt(found.first) > 1)
            add(where, "marker-in-group",
                QStringLiteral("the marker stands inside a brace group: the cut section closes "
                               "its document early"));
        else if (!texts.showsText(found.first + section.marker.size()))
            add(where, "empty-section", QStringLiteral("the section shows no text"));
        else
            checkLongText(texts.shownBreaks(), where);
    }

    // A "[" that opens none of these sections ends the section before it early. A marker runs
    // from its "[" to the first "]" after it, so one lookup tells which section a "[" opens.
    std::unordered_map<std::string_view, const Section*> byMarker;
    // If several sections share a marker, emplace keeps the first of them. The pointers lead into
    // sections, one more reason for it to stay as it is.
    for (const Section& s : sections)
        if (!s.marker.empty() && places.at(s.marker).first != none)
            byMarker.emplace(s.marker, &s);
    size_t close = upper.find(']'); // the first "]" at or after the bracket, or npos
    QString current;
    for (const CollectionScan::Bracket& bracket : scan.brackets()) {
        if (close != std::string_view::npos && close < bracket.position)
            close = upper.find(']', bracket.position);
        const std::string_view marker = markerAt(bracket.position, close);
        const auto opened = marker.empty() ? byMarker.end() : byMarker.find(marker);
        // Any occurrence of a known marker, a repeated one too, starts its section and is no stray
        // bracket.
        if (opened != byMarker.end()) {
            current = opened->second->key;
            continue;
        }
        // With A as the only section, "[A] text [x] more [y]" gives one finding, at "[x]" and
        // under A. A bracket before the first marker finds current empty and is passed over.
        if (!current.isEmpty())
            add({{}, collectionName, lines.lineAt(bracket.position), current, {}, {}},
                "bracket-in-section",
                QStringLiteral("\"[\" opens no section the views read, yet the section ends here: "
                               "the text after it is never shown"));
        // The section is over, so further stray brackets stay silent until the next marker opens
        // one.
        current.clear();
    }
}
