#include "content/catalog.h"

#include "base/cp1252.h"
#include "base/file_limits.h"
#include "os/regular_file.h"

#include <chrono>
#include <random>
#include <unordered_map>

namespace {

// What GetPrivateProfileString trims: space, the controls tab to CR, and ^Z (DOS end of file).
bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a';
}

std::string_view trimmed(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string_view leftTrimmed(std::string_view s)
{
    size_t b = 0;
    while (b < s.size() && isBlank(s[b]))
        ++b;
    return s.substr(b);
}

// A file changed this close to the moment its copy was taken may change again within the
// resolution of its time stamp and keep its size: such a copy is not trusted. A stamp in whole
// seconds may come from a file system that keeps two (FAT); one with a fraction from a system
// that keeps the time of its clock tick, a few milliseconds.
std::int64_t stampResolution(std::int64_t modified)
{
    constexpr std::int64_t second = 1'000'000'000;
    return modified % second == 0 ? 2 * second : 50'000'000;
}

std::int64_t nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One line of the file as the profile reader sees it.
struct Line {
    enum Kind { Other, Section, Entry } kind = Other;
    std::string_view name;  // section name or key
    std::string_view value; // entry value, blanks trimmed, quotes still on
};

// A single forward scan over the file text; views into it, no allocation.
class LineScanner {
public:
    explicit LineScanner(std::string_view text, size_t from = 0) : text_(text), pos_(from) {}

    size_t position() const { return pos_; }
    // The line number of the line next() gave last.
    size_t line() const { return line_; }

    bool next(Line& line)
    {
        const size_t n = text_.size();
        if (pos_ >= n)
            return false;
        const char* p = text_.data();
        const size_t start = pos_;
        size_t end = start;
        while (end < n && p[end] != '\n' && p[end] != '\r' && p[end] != '\0')
            ++end;
        const size_t contentEnd = end;
        while (end < n && p[end] != '\n' && p[end] != '\r') // after a NUL: skip to the line end
            ++end;
        pos_ = end + 1; // CR LF leaves an empty line, which is nothing
        line_ = nextLine_;
        if (!(end + 1 < n && p[end] == '\r' && p[end + 1] == '\n'))
            ++nextLine_;
        parse(trimmed(text_.substr(start, contentEnd - start)), line);
        return true;
    }

private:
    static void parse(std::string_view s, Line& line)
    {
        line = Line{};
        if (s.empty())
            return;
        if (s.front() == '[') {
            const size_t close = s.rfind(']');
            if (close != std::string_view::npos) {
                line.kind = Line::Section;
                line.name = trimmed(s.substr(1, close - 1));
                return;
            }
            // No "]": Windows reads the line as an ordinary one.
        }
        if (s.front() == ';')
            return; // comment
        const size_t eq = s.find('=');
        if (eq == std::string_view::npos)
            return; // not listed by Windows, and no value to find
        const std::string_view key = trimmed(s.substr(0, eq));
        if (key.empty())
            return; // never listed; a lookup of the empty key yields the default
        line.kind = Line::Entry;
        line.name = key;
        line.value = leftTrimmed(s.substr(eq + 1));
    }

    std::string_view text_;
    size_t pos_;
    size_t line_ = 0;
    size_t nextLine_ = 1;
};

// Calls f(key, value) for each entry of the section whose body starts at start, in file order,
// until f returns false.
template <class F> void forEachEntryFrom(std::string_view text, size_t start, F&& f)
{
    LineScanner scanner(text, start);
    Line line;
    while (scanner.next(line)) {
        if (line.kind == Line::Section)
            return;
        if (line.kind == Line::Entry && !f(line.name, line.value))
            return;
    }
}

// A name's hash without regard to case. Seeded once per process, so that no file can be made
// whose names all land in one slot.
std::uint32_t nameHash(std::string_view name)
{
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (std::uint64_t(device()) << 32) ^ device();
    }();
    std::uint64_t h = 14695981039346656037ull ^ seed;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(upperCp1252(c));
        h *= 1099511628211ull;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return std::uint32_t(h);
}

std::uint32_t entryHash(std::uint32_t section, std::uint32_t keyHash)
{
    std::uint64_t h = (std::uint64_t(section) << 32 | keyHash) * 0x9e3779b97f4a7c15ull;
    return std::uint32_t(h >> 32);
}

// Offsets into the catalogue, which is refused past its limit.
static_assert(FileLimits::catalogue < (std::uint64_t(1) << 32));
using Offset = std::uint32_t;

// An open-addressing table of slots found by a 32-bit hash, half full at most. Sixteen bytes a
// slot: a catalogue of a few bytes per entry keeps an index of a few times its size.
template <class Slot> class SlotTable {
public:
    // The slot of hash for which same(slot) holds, or the empty one where it would go.
    template <class Same> Slot& find(std::uint32_t hash, Same&& same)
    {
        if (slots_.empty())
            slots_.resize(16);
        size_t i = hash & (slots_.size() - 1);
        for (;; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (slot.empty() || (slot.hash == hash && same(slot)))
                return slot;
        }
    }
    template <class Same> const Slot* lookup(std::uint32_t hash, Same&& same) const
    {
        if (slots_.empty())
            return nullptr;
        size_t i = hash & (slots_.size() - 1);
        for (;; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[i];
            if (slot.empty())
                return nullptr;
            if (slot.hash == hash && same(slot))
                return &slot;
        }
    }
    // The slots that hold count entries with no growing on the way.
    static size_t slotsFor(size_t count)
    {
        size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        return size;
    }
    void reserve(size_t count)
    {
        if (slotsFor(count) > slots_.size())
            slots_.resize(slotsFor(count));
    }
    // After filling an empty slot that find gave.
    void added()
    {
        if (++used_ * 2 <= slots_.size())
            return;
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.empty())
                continue;
            size_t i = slot.hash & (slots_.size() - 1);
            while (!slots_[i].empty())
                i = (i + 1) & (slots_.size() - 1);
            slots_[i] = slot;
        }
    }

private:
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

// The first section of a name: where its name stands, and its number in file order.
struct SectionSlot {
    std::uint32_t hash = 0;
    Offset name = 0;
    Offset nameLength = 0;
    std::uint32_t number = ~std::uint32_t(0); // none: an empty slot
    bool empty() const { return number == ~std::uint32_t(0); }
};

// The first entry of a key in a section: its key starts at key, before the line's first "=";
// its value (blanks on the left still on) ends at valueEnd.
struct EntrySlot {
    std::uint32_t hash = 0;
    std::uint32_t section = ~std::uint32_t(0); // the section's number; none: an empty slot
    Offset key = 0;
    Offset valueEnd = 0;
    bool empty() const { return section == ~std::uint32_t(0); }
};

std::string_view keyAt(std::string_view text, const EntrySlot& slot)
{
    const size_t eq = text.find('=', slot.key);
    return trimmed(text.substr(slot.key, eq - slot.key));
}

std::string_view valueAt(std::string_view text, const EntrySlot& slot)
{
    const size_t eq = text.find('=', slot.key);
    return leftTrimmed(text.substr(eq + 1, slot.valueEnd - (eq + 1)));
}

// A stored value without one pair of matching quotes around it.
std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// A stored value as a read yields it: unquoted, cut to length.
std::string finished(std::string_view value)
{
    return std::string(unquoted(value).substr(0, Catalog::maxValueLength));
}

// The default as a read yields it: trailing spaces stripped, cut to length.
std::string finishedDefault(std::string_view def)
{
    const size_t last = def.find_last_not_of(' ');
    def = last == std::string_view::npos ? std::string_view() : def.substr(0, last + 1);
    return std::string(def.substr(0, Catalog::maxValueLength));
}

// The name of a key=value line (before its first "="); false for a line without "=".
bool nameOfLine(const std::string& line, std::string_view& name)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    name = std::string_view(line).substr(0, eq);
    return true;
}

} // namespace

// Made in one pass over the text: the first section of each name and the first entry of each
// key in it, as the reads find them.
struct Catalog::Snapshot {
    explicit Snapshot(std::string content) : text(std::move(content))
    {
        const std::string_view all = text;
        LineScanner scanner(all);
        Line line;
        // The entries are gathered first and put in the table in the order of their slots: in
        // file order, at a few million entries, nearly every slot filled is a miss of the cache.
        struct Pending {
            std::uint32_t hash;
            std::uint32_t section;
            Offset key;
            Offset keyLength;
            Offset valueEnd;
        };
        std::vector<Pending> pending;
        std::uint32_t current = ~std::uint32_t(0); // a section of a name seen before: not read
        constexpr Offset open = ~Offset(0);        // a section's end not met yet
        for (size_t lineStart = 0; scanner.next(line); lineStart = scanner.position()) {
            if (line.kind == Line::Section) {
                // Any header ends the body of the section before it, as the reads stop there.
                if (!sectionEnds.empty() && sectionEnds.back() == open)
                    sectionEnds.back() = Offset(lineStart);
                const std::uint32_t hash = nameHash(line.name);
                SectionSlot& slot = sections.find(hash, [&](const SectionSlot& s) {
                    return equalNoCaseCp1252(all.substr(s.name, s.nameLength), line.name);
                });
                if (!slot.empty()) {
                    current = ~std::uint32_t(0);
                    continue;
                }
                current = std::uint32_t(sectionStarts.size());
                slot = {hash, Offset(line.name.data() - all.data()), Offset(line.name.size()),
                        current};
                sectionStarts.push_back(Offset(scanner.position()));
                sectionEnds.push_back(open);
                sections.added();
            } else if (line.kind == Line::Entry && current != ~std::uint32_t(0)) {
                pending.push_back({entryHash(current, nameHash(line.name)), current,
                                   Offset(line.name.data() - all.data()), Offset(line.name.size()),
                                   Offset(line.value.data() + line.value.size() - all.data())});
            }
        }
        if (!sectionEnds.empty() && sectionEnds.back() == open)
            sectionEnds.back() = Offset(all.size());
        // A stable counting sort by the slot's region: entries of one key keep their file
        // order, so the first of them is still the one kept.
        const size_t slots = SlotTable<EntrySlot>::slotsFor(pending.size());
        unsigned shift = 0;
        while ((slots >> shift) > 1024)
            ++shift;
        const auto region = [&](const Pending& p) { return (p.hash & (slots - 1)) >> shift; };
        std::vector<size_t> regionStart((slots >> shift) + 1);
        for (const Pending& p : pending)
            ++regionStart[region(p) + 1];
        for (size_t i = 1; i < regionStart.size(); ++i)
            regionStart[i] += regionStart[i - 1];
        std::vector<Pending> sorted(pending.size());
        for (const Pending& p : pending)
            sorted[regionStart[region(p)]++] = p;
        pending = {}; // before the table is made: the two are not needed at once
        entries.reserve(sorted.size());

        for (const Pending& p : sorted) {
            const std::string_view key = all.substr(p.key, p.keyLength);
            EntrySlot& slot = entries.find(p.hash, [&](const EntrySlot& e) {
                return e.section == p.section && equalNoCaseCp1252(keyAt(all, e), key);
            });
            if (!slot.empty())
                continue; // the first occurrence is read
            slot = {p.hash, p.section, p.key, p.valueEnd};
            entries.added();
        }
    }

    // The number of the first section named name, or -1.
    std::int64_t section(std::string_view name) const
    {
        const SectionSlot* slot = sections.lookup(nameHash(name), [&](const SectionSlot& s) {
            return equalNoCaseCp1252(std::string_view(text).substr(s.name, s.nameLength), name);
        });
        return slot ? std::int64_t(slot->number) : -1;
    }

    // The stored value of key in that section, quotes still on; false when it has none.
    bool value(std::int64_t section, std::string_view key, std::string_view& value) const
    {
        const std::uint32_t number = std::uint32_t(section);
        const EntrySlot* slot =
            entries.lookup(entryHash(number, nameHash(key)), [&](const EntrySlot& e) {
                return e.section == number && equalNoCaseCp1252(keyAt(text, e), key);
            });
        if (!slot)
            return false;
        value = valueAt(text, *slot);
        return true;
    }

    // The bytes of the body of a section, which its listings scan.
    std::uint64_t sectionBytes(std::int64_t section) const
    {
        return sectionEnds[size_t(section)] - sectionStarts[size_t(section)];
    }

    const std::string text;
    SlotTable<SectionSlot> sections;
    std::vector<Offset> sectionStarts; // by number: the scan position after each header
    std::vector<Offset> sectionEnds;   // by number: where the next header starts, or the end
    SlotTable<EntrySlot> entries;
};

Catalog::Catalog(Catalog&& other) noexcept
{
    *this = std::move(other);
}

Catalog& Catalog::operator=(Catalog&& other) noexcept
{
    if (this != &other) {
        std::scoped_lock lock(copyLock_, other.copyLock_);
        path_ = std::move(other.path_);
        copy_ = std::move(other.copy_);
        problem_ = other.problem_;
        longWork_ = std::move(other.longWork_);
        other.path_.clear();
        other.copy_ = {};
        other.longWork_ = nullptr;
    }
    return *this;
}

void Catalog::OpenCatalog(const std::filesystem::path& path)
{
    std::lock_guard lock(copyLock_);
    path_ = path;
    copy_ = {};
}

void Catalog::setLongWork(LongWork run)
{
    std::lock_guard lock(copyLock_);
    longWork_ = std::move(run);
}

void Catalog::runLong(std::uint64_t bytes, const std::function<void()>& work) const
{
    LongWork run;
    if (bytes >= longWorkBytes) {
        std::lock_guard lock(copyLock_);
        run = longWork_;
    }
    if (run)
        run(work);
    else
        work();
}

Catalog::Content Catalog::content() const
{
    // Opened at every read, as the reads must see the file as it is; read again only when it
    // changed. Nothing, when the file is missing, unreadable, too large or no regular file (a
    // folder, a device or a pipe, whose opening could block).
    static const Content nothing = std::make_shared<const Snapshot>(std::string());
    RegularFile file(path_, FileLimits::catalogue);
    {
        std::lock_guard lock(copyLock_);
        problem_ = file.problem();
        if (!file.isOpen()) {
            copy_ = {};
            return nothing;
        }
        if (copy_.text && copy_.stamp == file.stamp()
            && copy_.stamp.modified < copy_.takenAt - stampResolution(copy_.stamp.modified))
            return copy_.text;
    }
    // Taken in and indexed without the lock, which the runner of long work may not wait on: two
    // reads at once may each take a copy, and the later one is kept.
    const std::int64_t takenAt = nowNanoseconds();
    Content made;
    runLong(file.stamp().size, [&] {
        std::string text;
        if (file.readAll(text))
            made = std::make_shared<const Snapshot>(std::move(text));
    });
    std::lock_guard lock(copyLock_);
    if (!made) {
        problem_ = file.problem();
        copy_ = {};
        return nothing;
    }
    copy_ = {file.stamp(), takenAt, made};
    return made;
}

RegularFile::Problem Catalog::problem() const
{
    content();
    std::lock_guard lock(copyLock_);
    return problem_;
}

std::string Catalog::ReadCatalogValue(std::string_view section, std::string_view key,
                                      std::string_view def) const
{
    section = trimmed(section);
    key = trimmed(key);
    if (section.empty() || key.empty())
        return finishedDefault(def);
    const Content content = this->content();
    const std::int64_t number = content->section(section);
    std::string_view value;
    if (number < 0 || !content->value(number, key, value))
        return finishedDefault(def);
    return finished(value);
}

std::vector<std::string> Catalog::ReadNumberedList(std::string_view section,
                                                   std::string_view word) const
{
    // As the reads of word + 1, word + 2, ... until one is empty would find them, in one pass
    // over the section: a lookup per number costs a second at the catalogue's size limit.
    std::vector<std::string> result;
    section = trimmed(section);
    word = leftTrimmed(word); // the key word + n is trimmed as a whole
    if (section.empty())
        return result;
    const Content content = this->content();
    const std::int64_t number = content->section(section);
    if (number < 0)
        return result;

    runLong(content->sectionBytes(number), [&] {
        // The entries whose key is word + n (n written as std::to_string writes it), in file order.
        struct Numbered {
            std::uint64_t n;
            std::string_view value;
        };
        std::vector<Numbered> numbered;
        constexpr size_t maxDigits =
            10; // a section holds fewer entries than this many digits count
        forEachEntryFrom(content->text, content->sectionStarts[size_t(number)],
                         [&](std::string_view key, std::string_view value) {
                             if (key.size() <= word.size() || key.size() - word.size() > maxDigits
                                 || !equalNoCaseCp1252(key.substr(0, word.size()), word))
                                 return true;
                             const std::string_view digits = key.substr(word.size());
                             if (digits.front() == '0')
                                 return true;
                             std::uint64_t n = 0;
                             for (const char c : digits) {
                                 if (c < '0' || c > '9')
                                     return true;
                                 n = n * 10 + std::uint64_t(c - '0');
                             }
                             numbered.push_back({n, value});
                             return true;
                         });

        // Numbers past the count of such entries cannot be reached without a gap. Of a key met
        // twice, the first is read.
        std::vector<std::string_view> byNumber(numbered.size());
        std::vector<bool> found(numbered.size());
        for (const Numbered& entry : numbered)
            if (entry.n <= numbered.size() && !found[entry.n - 1]) {
                found[entry.n - 1] = true;
                byNumber[entry.n - 1] = entry.value;
            }
        size_t count = 0;
        while (count < found.size() && found[count])
            ++count;
        result.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            std::string value = finished(byNumber[i]);
            if (value.empty())
                break;
            result.push_back(std::move(value));
        }
    });
    return result;
}

void Catalog::ReadSectionLines(std::string_view section, std::vector<std::string>& lines) const
{
    section = trimmed(section);
    if (section.empty())
        return;
    const Content content = this->content();
    const std::int64_t number = content->section(section);
    if (number < 0)
        return;
    runLong(content->sectionBytes(number), [&] {
        const std::string_view data = content->text;

        // Step 1, the key listing, and the value of each key's first occurrence (what step 2
        // reads).
        std::vector<std::string_view> listed;
        std::unordered_map<std::string, std::string_view> firstValue;
        size_t used = 1; // the final terminating byte
        const size_t body = content->sectionStarts[size_t(number)];
        forEachEntryFrom(data, body, [&](std::string_view name, std::string_view value) {
            if (used + name.size() + 1 > keyListRoom)
                return false; // the listing is full: this name and all after it are not listed
            used += name.size() + 1;
            listed.push_back(name);
            firstValue.try_emplace(upperCp1252(name), value);
            return true;
        });

        // Like assigning a value by name in a string list: the first line of the same name.
        std::unordered_map<std::string, size_t> lineOf;
        const auto indexLines = [&] {
            lineOf.clear();
            std::string_view name;
            for (size_t i = 0; i < lines.size(); ++i)
                if (nameOfLine(lines[i], name))
                    lineOf.try_emplace(upperCp1252(name), i);
        };
        indexLines();
        for (const std::string_view name : listed) {
            std::string upper = upperCp1252(name);
            const std::string value = finished(firstValue.at(upper));
            const auto at = lineOf.find(upper);
            if (value.empty()) {
                if (at != lineOf.end()) {
                    lines.erase(lines.begin() + std::ptrdiff_t(at->second));
                    indexLines();
                }
                continue;
            }
            std::string line;
            line.reserve(name.size() + 1 + value.size());
            line.append(name).append(1, '=').append(value);
            if (at != lineOf.end()) {
                lines[at->second] = std::move(line);
            } else {
                lines.push_back(std::move(line));
                lineOf.emplace(std::move(upper), lines.size() - 1);
            }
        }
    });
}

std::vector<Catalog::StoredSection> Catalog::listStored() const
{
    const Content content = this->content();
    const std::string_view data = content->text;
    std::vector<StoredSection> sections;
    LineScanner scanner(data);
    Line line;
    while (scanner.next(line)) {
        if (line.kind == Line::Section)
            sections.push_back({std::string(line.name), scanner.line(), {}});
        else if (line.kind == Line::Entry && !sections.empty())
            sections.back().entries.push_back(
                {std::string(line.name), std::string(unquoted(line.value)), scanner.line()});
    }
    return sections;
}
