#pragma once

#include "os/regular_file.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The catalogue reader: a profile (INI) file read with the Windows profile-file rules.
// Every read consults the file as it is then: the reader keeps a copy of its content and reads it
// again only when the file changed (another file, size or modification time). With the copy it
// indexes the first section of each name and the first entry of each key in it, so a lookup
// costs the length of what it finds, not of the file. No operation fails; a file larger than
// FileLimits::catalogue is refused unread.
//
// The format, as GetPrivateProfileStringA reads it:
// - Lines end at CR, LF or CR LF. Blanks (space, tab, VT, FF, ^Z) around a line, a section name,
//   a key and a value are dropped. A NUL byte ends the content of its line (the rest of that
//   line is ignored): Windows reads the file as text, and a NUL never belongs to a name or value.
// - "[name]" opens a section: the name lies between the "[" and the last "]" of the line.
//   Sections and keys compare without regard to case (upperCp1252). Only the first section of
//   a name counts; a later one of the same name is never read.
// - key=value: the first "=" ends the key. A value wrapped in one pair of matching quotes
//   (' or ") loses them. A value is cut to its first 2,047 characters.
// - Lines before the first section, lines starting with ";" (comments), lines without "=" and
//   lines with an empty key are no entries: they are neither found nor listed.
// - Of a key that occurs twice in a section, the first occurrence is read.
// - A missing, unreadable or too large file, or one that is not a regular file, reads as empty.
class Catalog {
public:
    // The longest value a read yields (a 2,048-character buffer with its NUL).
    static constexpr size_t maxValueLength = 2047;
    // The room of a key listing: the names, each with one terminating byte, and a final byte.
    static constexpr size_t keyListRoom = 16384;

    Catalog() = default;
    // The path, the copy and the runner of long work go along; a catalogue left empty names no
    // file.
    Catalog(Catalog&& other) noexcept;
    Catalog& operator=(Catalog&& other) noexcept;

    // Remembers the path; reads nothing and checks nothing.
    void OpenCatalog(const std::filesystem::path& path);
    const std::filesystem::path& path() const { return path_; }

    // Runs work and returns once it is done, passing its failure on.
    using LongWork = std::function<void(const std::function<void()>&)>;
    // The reads whose work grows with the file go through run: taking the file in and indexing
    // it, when it holds longWorkBytes or more, and listing a section of that many bytes. A
    // window gives one that keeps it answering meanwhile; without one such work runs in place.
    // Set it before the reads begin.
    void setLongWork(LongWork run);
    // A few milliseconds of work: less is not worth a hand-off.
    static constexpr std::uint64_t longWorkBytes = 256 * 1024;

    // The value of key in section (both without regard to case, blanks around them ignored), or
    // def when either is absent or empty. The default loses its trailing spaces, as Windows
    // strips them, and is cut like a value.
    std::string ReadCatalogValue(std::string_view section, std::string_view key,
                                 std::string_view def) const;

    // The values of word + 1, word + 2, ... up to the first empty or absent one.
    std::vector<std::string> ReadNumberedList(std::string_view section,
                                              std::string_view word) const;

    // Adds the key=value lines of the section to lines, one per distinct key. The keys of the
    // section are listed in file order as far as they fit in keyListRoom; for each, its value is
    // read; an empty value removes the line of that key (compared without regard to case) from
    // lines, another value replaces that line in place or is appended.
    void ReadSectionLines(std::string_view section, std::vector<std::string>& lines) const;

    // The file as this reader sees it, for tools that check a catalogue: every section in file
    // order (a repeated name included, though only its first section is ever read) with its
    // entries. Lines count from 1; CR LF, LF and a lone CR each end one line.
    struct StoredEntry {
        std::string key;
        std::string value; // with a pair of quotes dropped, but not cut
        size_t line = 0;
    };
    struct StoredSection {
        std::string name;
        size_t line = 0;
        std::vector<StoredEntry> entries;
    };
    std::vector<StoredSection> listStored() const;

    // Why the file read as empty at the last read (None when it was read), for the checker.
    RegularFile::Problem problem() const;

private:
    struct Snapshot; // the content with its index, never changed once made
    using Content = std::shared_ptr<const Snapshot>;
    // The file's content as it is now.
    Content content() const;
    // Runs work through the runner of long work when it covers bytes or more, else in place.
    void runLong(std::uint64_t bytes, const std::function<void()>& work) const;

    std::filesystem::path path_;
    // Reads may come from more than one thread (a picture's path is found by its loader).
    mutable std::mutex copyLock_;
    struct Copy {
        RegularFile::Stamp stamp;
        std::int64_t takenAt = 0; // when the file was read, in the stamp's clock
        Content text;
    };
    mutable Copy copy_;
    mutable RegularFile::Problem problem_ = RegularFile::Problem::None;
    LongWork longWork_;
};
