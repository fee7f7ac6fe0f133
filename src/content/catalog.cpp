#include "content/catalog.h"

#include "base/cp1252.h"
#include "base/file_limits.h"
#include "os/regular_file.h"

#include <charconv>
#include <chrono>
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
// resolution of its time stamp (two seconds on FAT) and keep its size: such a copy is not trusted.
constexpr std::int64_t stampResolution = 2'000'000'000;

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

// The scan position just after the header of the first section named name, or npos.
size_t findSection(std::string_view text, std::string_view name)
{
    LineScanner scanner(text);
    Line line;
    while (scanner.next(line))
        if (line.kind == Line::Section && equalNoCaseCp1252(line.name, name))
            return scanner.position();
    return std::string_view::npos;
}

// Calls f(key, value) for each entry of the first section named name, in file order, until f
// returns false.
template <class F> void forEachEntry(std::string_view text, std::string_view section, F&& f)
{
    const size_t start = findSection(text, section);
    if (start == std::string_view::npos)
        return;
    LineScanner scanner(text, start);
    Line line;
    while (scanner.next(line)) {
        if (line.kind == Line::Section)
            return;
        if (line.kind == Line::Entry && !f(line.name, line.value))
            return;
    }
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
        other.path_.clear();
        other.copy_ = {};
    }
    return *this;
}

void Catalog::OpenCatalog(const std::filesystem::path& path)
{
    std::lock_guard lock(copyLock_);
    path_ = path;
    copy_ = {};
}

Catalog::Content Catalog::content() const
{
    // Opened at every read, as the reads must see the file as it is; read again only when it
    // changed. Nothing, when the file is missing, unreadable, too large or no regular file (a
    // folder, a device or a pipe, whose opening could block).
    static const Content nothing = std::make_shared<const std::string>();
    RegularFile file(path_, FileLimits::catalogue);
    std::lock_guard lock(copyLock_);
    problem_ = file.problem();
    if (!file.isOpen()) {
        copy_ = {};
        return nothing;
    }
    if (copy_.text && copy_.stamp == file.stamp()
        && copy_.stamp.modified < copy_.takenAt - stampResolution)
        return copy_.text;
    const std::int64_t takenAt = nowNanoseconds();
    auto text = std::make_shared<std::string>();
    if (!file.readAll(*text)) {
        problem_ = file.problem();
        copy_ = {};
        return nothing;
    }
    copy_ = {file.stamp(), takenAt, std::move(text)};
    return copy_.text;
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
    const std::string& data = *content;
    std::string result;
    bool found = false;
    forEachEntry(data, section, [&](std::string_view name, std::string_view value) {
        if (!equalNoCaseCp1252(name, key))
            return true;
        result = finished(value);
        found = true;
        return false;
    });
    return found ? result : finishedDefault(def);
}

std::vector<std::string> Catalog::ReadNumberedList(std::string_view section,
                                                   std::string_view word) const
{
    // The same reads as ReadCatalogValue(section, word + n, "") for n = 1, 2, ... until one is
    // empty, done in one pass over the section: each entry whose key is word + a number
    // without sign or leading zeros fills the slot of that number, the first occurrence
    // winning. A list of k items needs k entries, so numbers above the count never matter.
    std::vector<std::string> result;
    section = trimmed(section);
    word = leftTrimmed(word); // the key word + n is trimmed as a whole
    if (section.empty())
        return result;
    const Content content = this->content();
    const std::string& data = *content;
    const std::string_view text = data;

    size_t entries = 0;
    forEachEntry(text, section, [&](std::string_view, std::string_view) {
        ++entries;
        return true;
    });
    if (entries == 0)
        return result;

    std::vector<std::string_view> valueOf(entries + 1);
    std::vector<bool> filled(entries + 1, false);
    forEachEntry(text, section, [&](std::string_view name, std::string_view value) {
        if (name.size() <= word.size() || !equalNoCaseCp1252(name.substr(0, word.size()), word))
            return true;
        const std::string_view digits = name.substr(word.size());
        if (digits.front() == '0' || digits.size() > 19)
            return true;
        size_t n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (error != std::errc() || end != digits.data() + digits.size() || n > entries)
            return true;
        if (!filled[n]) {
            filled[n] = true;
            valueOf[n] = value;
        }
        return true;
    });
    for (size_t n = 1; n <= entries && filled[n]; ++n) {
        std::string value = finished(valueOf[n]);
        if (value.empty())
            break;
        result.push_back(std::move(value));
    }
    return result;
}

void Catalog::ReadSectionLines(std::string_view section, std::vector<std::string>& lines) const
{
    section = trimmed(section);
    if (section.empty())
        return;
    const Content content = this->content();
    const std::string& data = *content;

    // Step 1, the key listing, and the value of each key's first occurrence (what step 2 reads).
    std::vector<std::string_view> listed;
    std::unordered_map<std::string, std::string_view> firstValue;
    size_t used = 1; // the final terminating byte
    forEachEntry(data, section, [&](std::string_view name, std::string_view value) {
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
}

std::vector<Catalog::StoredSection> Catalog::listStored() const
{
    const Content content = this->content();
    const std::string& data = *content;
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
