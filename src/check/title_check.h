#pragma once

#include "check/file_check.h"
#include "check/finding.h"
#include "content/catalog.h"
#include "content/data_folder.h"
#include "content/title_layout.h"

#include <QHash>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TitleTexts;
struct TextBreaks;

// Reads a whole title the way the views do, with the program's own readers, and reports what
// the program would silently get wrong: missing or unreadable files, lists that stop early,
// entries nothing reads, sections of the text collection that cannot be cut cleanly, text that
// is not Windows-1252. Writes nothing into the data folder. Needs a QGuiApplication (the texts
// pass through documents, which need fonts).
class TitleCheck {
public:
    explicit TitleCheck(DataFolder folder);

    // Every finding, in the order of the title's parts.
    std::vector<Finding> run();

    // What the last run looked at: the states listed, the pictures and sounds opened, the
    // texts found in the text collection.
    struct Summary {
        size_t states = 0;
        CheckedFiles files;
        size_t texts = 0;
    };
    const Summary& summary() const { return summary_; }

private:
    using Words = std::vector<std::string_view>;

    void checkCatalogueFile();
    void checkStates();
    void checkList(const TitleLayout::ItemList& list);
    void checkFolder(const TitleLayout::ListedFolder& folder);
    void checkTexts();
    // A section's text too long for the layout in places, as the reader broke it.
    void checkLongText(const TextBreaks& breaks, const Finding& where);
    void checkSections();
    void checkValues();

    // The keys of section that no read of the views uses: entries after the gap of its list
    // (word + a number beyond count), companions of no item, and every other key.
    void checkKeys(std::string_view section, std::string_view word, const Words& companions,
                   size_t count);
    // A key that occurs again in the section: only its first occurrence is read.
    void checkRepeatedKeys(const Catalog::StoredSection& section);

    // Indexes stored_ by name, for stored() and at().
    void indexStored();
    const Catalog::StoredSection* stored(std::string_view section) const;
    // Where an entry stands in the catalogue: the key's line, else the section's, else none.
    Finding at(std::string_view section, std::string_view key);
    void add(Finding where, const char* kind, const QString& message);
    // Counts a finding of kind in file; true when it is only counted, past the first
    // reportedAlike, so that a caller of many need not find where it stands.
    bool counted(const char* kind, const QString& file);
    // Reports a finding that counted gave false for.
    void report(Finding where, const char* kind, const QString& message);

    DataFolder folder_;
    Catalog catalog_;
    std::vector<Catalog::StoredSection> stored_;
    // The first section of each upper-cased name, and whether each section is the first of its
    // name: what the reads reach.
    std::unordered_map<std::string, size_t> sectionIndex_;
    std::vector<bool> firstSection_;
    // In one section, the first entry of each upper-cased key, and whether each entry is the
    // first of its key; made for a section when it is first asked for, as most of 100,000
    // sections that no view reads never are.
    struct Keys {
        std::unordered_map<std::string, size_t> first;
        std::vector<bool> isFirst;
    };
    const Keys& keysOf(const Catalog::StoredSection& section);
    std::vector<std::unique_ptr<Keys>> keys_;
    // Findings of one kind in one file beyond the first reportedAlike are counted, not kept: a
    // title of a million unused keys gets a report a reader can use, in bounded memory.
    static constexpr size_t reportedAlike = 1000;
    struct Alike {
        const char* kind;
        QString file;
        size_t count = 0;
    };
    std::vector<Alike> alike_; // in the order of their first findings
    QHash<std::pair<const char*, QString>, size_t> alikeIndex_;
    std::vector<std::string> listStates_;
    // Sections the views read; any other is reported.
    std::vector<std::string> sectionsRead_;
    std::vector<std::string> hymns_;
    std::vector<Finding> findings_;
    Summary summary_;
};
