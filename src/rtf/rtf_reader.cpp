#include "rtf/rtf_reader.h"

#include "base/ascii.h"
#include "base/picture_limits.h"
#include "rtf/code_page.h"
#include "rtf/long_text.h"
#include "rtf/text_pictures.h"

#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Where the text of a group goes.
enum class Dest : unsigned char {
    Text,          // the document
    Skip,          // nowhere: a destination we do not show, skipped whole
    FontTable,     // font entries
    ColorTable,    // colour entries
    FieldInst,     // the instruction of the current field
    Pict,          // the hexadecimal data of a picture
    Upr,           // the ANSI half of \upr: dropped, its \ud part is shown
    ListOverrides, // the lists the document defines
};

struct CharState {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    signed char vertical = 0; // 1 superscript, -1 subscript
    int foreground = 0;       // colour table entries; 0 is automatic
    int background = 0;
    int link = -1; // index into the links read so far

    bool operator==(const CharState&) const = default;
};

struct CharStateHash {
    std::size_t operator()(const CharState& c) const noexcept
    {
        const auto bits = std::size_t(c.bold) | std::size_t(c.italic) << 1
                          | std::size_t(c.underline) << 2 | std::size_t(c.strike) << 3
                          | std::size_t(c.hidden) << 4 | std::size_t(c.vertical + 1) << 5;
        std::size_t h = qHashMulti(0, c.font, c.halfPoints, c.foreground, c.background, c.link);
        return h ^ (bits * 0x9e3779b97f4a7c15u);
    }
};

struct ParaState {
    Qt::Alignment alignment = {};
    int left = 0; // distances in twips
    int right = 0;
    int firstLine = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0;
    int list = 0; // \ls: the list the paragraph belongs to
    bool lineMultiple = false;
    bool pageBreakBefore = false;
    QTextOption::TabType nextTab = QTextOption::LeftTab;
    QList<QTextOption::Tab> tabs;
};

struct State {
    CharState ch;
    ParaState para;
    int uc = 1; // characters of fallback after \uN
    Dest dest = Dest::Text;
    int field = -1;          // the field this group belongs to
    bool pictOwner = false;  // this group began a picture
    bool labelOwner = false; // this group holds a list label
    bool fieldOwner = false; // this group began the field on top of the stack of fields
};

struct Font {
    QString name;
    int charset = -1;
    int codePage = 0;
};

struct Picture {
    enum Kind { Other, Png, Jpeg } kind = Other;
    bool shown = false;
    QByteArray data;
    int nibble = -1;
    int width = 0; // pixels
    int height = 0;
    int widthGoal = 0; // twips
    int heightGoal = 0;
    int scaleX = 100;
    int scaleY = 100;
};

// Qt's format collection hashes a list property (a format's font families, a paragraph's tab
// stops) by its length alone, so thousands of fonts or tab settings would make thousands of
// formats of one hash, each new one compared with all before it. This property of our own holds
// the lists' hash and keeps each lookup constant; nothing else reads it.
constexpr int listHashProperty = QTextFormat::UserProperty + 1;

// The character formats kept made at once.
constexpr std::size_t maxCachedFormats = 4096;

// Long text is decoded and handed on in slices of this many bytes (or characters), so that it is
// never held whole once more beside the document's own copy.
constexpr qsizetype sliceLength = 1 << 16;

// Deeper groups share the state of the deepest one kept, so memory stays bounded.
constexpr std::size_t maxDepth = 1000;

// A longer link target is no link: every run of its result would carry it, and every copy of
// the text write it again.
constexpr qsizetype maxLinkLength = 2048;

// Distances and picture sizes in twips, clamped to 22 inches (the widest page Word makes): far
// beyond, Qt's layout, which counts in 1/64 pixel in an int, overflows.
constexpr int maxTwips = 31'680;

int twipsClamped(int value)
{
    return std::clamp(value, -maxTwips, maxTwips);
}

// The target of a HYPERLINK field instruction, read a character at a time as the instruction
// arrives. It keeps no more than the longest target it may give, whatever the instruction's
// length: an argument longer than that makes no link, so only that much of each is kept, with
// its true length.
class LinkInstruction {
public:
    void add(QStringView text)
    {
        for (const QChar c : text)
            add(c);
    }

    void add(QChar c)
    {
        switch (phase_) {
        case Phase::Leading:
            if (c.isSpace())
                return;
            phase_ = Phase::Keyword;
            [[fallthrough]];
        case Phase::Keyword:
            if (c.toCaseFolded() != QLatin1Char(keyword[matched_])) {
                phase_ = Phase::NotLink;
                return;
            }
            if (keyword[++matched_] == '\0')
                phase_ = Phase::Between;
            return;
        case Phase::Between:
            if (c.isSpace())
                return;
            argument_ = {};
            if (c == u'"') {
                phase_ = Phase::Quoted;
                return;
            }
            phase_ = Phase::Bare;
            argument_.push(c);
            return;
        case Phase::Bare:
            if (c.isSpace()) {
                endArgument();
                phase_ = Phase::Between;
            } else {
                argument_.push(c);
            }
            return;
        case Phase::Quoted:
            // \" stands for a quote, \\ for a backslash
            if (c == u'"') {
                argument_.keepSpace();
                endArgument();
                phase_ = Phase::Between;
            } else if (c == u'\\') {
                phase_ = Phase::Escape;
            } else if (c.isSpace()) {
                argument_.holdSpace(c); // spaces at the instruction's end are none of it
            } else {
                argument_.keepSpace();
                argument_.push(c);
            }
            return;
        case Phase::Escape:
            phase_ = Phase::Quoted;
            argument_.keepSpace();
            if (c == u'"' || c == u'\\') {
                argument_.push(c);
                return;
            }
            argument_.push(u'\\');
            add(c);
            return;
        case Phase::NotLink:
            return;
        }
    }

    // The address the instruction names; empty for any other field and for a target longer
    // than maxLength.
    QString target(qsizetype maxLength)
    {
        switch (phase_) {
        case Phase::Escape:
            argument_.keepSpace();
            argument_.push(u'\\');
            [[fallthrough]];
        case Phase::Quoted:
        case Phase::Bare:
            endArgument();
            break;
        case Phase::Between:
            break;
        default:
            return {};
        }
        phase_ = Phase::NotLink;
        const qsizetype length = url_.length + (anchor_.length > 0 ? 1 + anchor_.length : 0);
        if (length == 0 || length > maxLength)
            return {};
        return anchor_.length > 0 ? url_.text + u'#' + anchor_.text : url_.text;
    }

private:
    static constexpr char keyword[] = "hyperlink";
    // At most one character more than a target may have is kept.
    static constexpr qsizetype kept = 2049;

    struct Argument {
        QString text;
        qsizetype length = 0;
        QString space; // spaces read but not yet known to be inside the argument
        qsizetype spaceLength = 0;

        void push(QChar c)
        {
            if (text.size() < kept)
                text += c;
            ++length;
        }
        void holdSpace(QChar c)
        {
            if (space.size() < kept)
                space += c;
            ++spaceLength;
        }
        void keepSpace()
        {
            if (spaceLength == 0)
                return;
            text += QStringView(space).left(kept - std::min(kept, text.size()));
            length += spaceLength;
            space.clear();
            spaceLength = 0;
        }
    };

    void endArgument()
    {
        Argument a = std::move(argument_);
        argument_ = {};
        if (expect_ == Expect::Anchor) {
            anchor_ = std::move(a);
            expect_ = Expect::None;
        } else if (expect_ == Expect::Skip) {
            expect_ = Expect::None;
        } else if (a.length == 2 && a.text[0] == u'\\') {
            const QChar s = a.text[1].toLower();
            if (s == u'l')
                expect_ = Expect::Anchor;
            else if (s == u'o' || s == u't')
                expect_ = Expect::Skip;
        } else if (url_.length == 0) {
            url_ = std::move(a);
        }
    }

    enum class Phase : unsigned char { Leading, Keyword, Between, Bare, Quoted, Escape, NotLink };
    enum class Expect : unsigned char { None, Anchor, Skip };
    Phase phase_ = Phase::Leading;
    Expect expect_ = Expect::None;
    int matched_ = 0;
    Argument argument_;
    Argument url_;
    Argument anchor_;
};

// A field while its group is open: the fields open at once are nested, so they are a stack.
struct Field {
    LinkInstruction instruction;
    std::optional<int> link; // looked up at its first result: the link, or -1 for none
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    Reader(const QByteArray& data, QTextDocument& document, qint64 picturePixels)
        : data_(data.constData()), size_(data.size()), document_(document),
          cursor_(&document), pictureBudget_{picturePixels, PictureLimits::scanPixels}
    {
    }

    void read()
    {
        cursor_.beginEditBlock();
        while (pos_ < size_ && !done_) {
            if (!stack_.empty() && top().dest == Dest::Skip)
                skipGroup();
            else
                step();
        }
        if (!done_)
            finish(); // cut short: keep what was read
        cursor_.endEditBlock();
    }

    TextBreaks breaks() const
    {
        return {breaker_.brokenWords(), breaker_.brokenParagraphs(), fontsLeftOut_,
                dense_.merged()};
    }

private:
    State& top() { return stack_.back(); }

    void step()
    {
        const char c = data_[pos_];
        switch (c) {
        case '{':
            ++pos_;
            openGroup();
            return;
        case '}':
            ++pos_;
            closeGroup();
            return;
        case '\\':
            ++pos_;
            control();
            return;
        case '\r':
        case '\n':
        case '\0':
            ++pos_;
            return;
        default:
            break;
        }
        if (stack_.empty()) { // nothing before the document's group counts
            ++pos_;
            return;
        }
        qsizetype end = pos_;
        while (end < size_) {
            const char d = data_[end];
            if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n' || d == '\0')
                break;
            ++end;
        }
        if (skip_ > 0) {
            const qsizetype n = std::min<qsizetype>(skip_, end - pos_);
            skip_ -= int(n);
            pos_ += n;
            return;
        }
        bytes(std::string_view(data_ + pos_, std::size_t(end - pos_)));
        pos_ = end;
    }

    // Inside a skipped destination only the braces and \bin matter.
    void skipGroup()
    {
        while (pos_ < size_) {
            const char c = data_[pos_++];
            if (c == '{') {
                ++skipDepth_;
            } else if (c == '}') {
                if (skipDepth_ == 0) {
                    closeGroup();
                    return;
                }
                --skipDepth_;
            } else if (c == '\\' && pos_ < size_) {
                if (!Ascii::isLetter(data_[pos_])) {
                    ++pos_;
                    continue;
                }
                const qsizetype start = pos_;
                while (pos_ < size_ && Ascii::isLetter(data_[pos_]))
                    ++pos_;
                const std::string_view word(data_ + start, std::size_t(pos_ - start));
                const long long param = parameter();
                if (word == "bin" && param > 0)
                    pos_ += std::min<long long>(param, size_ - pos_);
            }
        }
    }

    void openGroup()
    {
        skip_ = 0;
        star_ = false;
        if (stack_.empty()) {
            stack_.emplace_back();
            return;
        }
        if (stack_.size() >= maxDepth) {
            ++overflow_;
            return;
        }
        State next = top();
        next.pictOwner = false;
        next.labelOwner = false;
        next.fieldOwner = false;
        stack_.push_back(std::move(next));
    }

    void closeGroup()
    {
        skip_ = 0;
        star_ = false;
        if (stack_.empty())
            return;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        const State& closing = top();
        if (closing.dest == Dest::FontTable)
            commitFontName();
        if (closing.pictOwner)
            finishPicture();
        if (closing.fieldOwner) {
            fields_.pop_back();
            if (instField_ >= int(fields_.size()))
                instField_ = -1;
        }
        if (closing.labelOwner && labelStart_ >= 0) { // a paragraph end may have closed it
            flushRun();
            labelEnd_ = cursor_.position();
        }
        if (stack_.size() == 1) { // the document's own group: what follows is not read
            finish();
            done_ = true;
        }
        stack_.pop_back();
    }

    // The parameter of a control word, saturated to int, and its delimiting space.
    long long parameter(bool* has = nullptr)
    {
        bool negative = false;
        if (pos_ + 1 < size_ && data_[pos_] == '-' && Ascii::isDigit(data_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        long long value = 0;
        bool any = false;
        while (pos_ < size_ && Ascii::isDigit(data_[pos_])) {
            if (value < INT_MAX)
                value = value * 10 + (data_[pos_] - '0');
            any = true;
            ++pos_;
        }
        if (value > INT_MAX)
            value = INT_MAX;
        if (negative)
            value = -value;
        if (pos_ < size_ && data_[pos_] == ' ')
            ++pos_;
        if (has)
            *has = any;
        return value;
    }

    void control()
    {
        if (pos_ >= size_)
            return; // a lone backslash at the end
        const char c = data_[pos_];
        if (!Ascii::isLetter(c)) {
            ++pos_;
            symbol(c);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < size_ && Ascii::isLetter(data_[pos_]))
            ++pos_;
        const std::string_view word(data_ + start, std::size_t(pos_ - start));
        bool has = false;
        const long long param = parameter(&has);
        if (word == "bin") {
            binary(param);
            return;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (stack_.empty())
            return;
        const bool star = star_;
        star_ = false;
        this->word(word, int(param), has, star);
    }

    void symbol(char c)
    {
        if (c == '\'') {
            const int high = pos_ < size_ ? hexValue(data_[pos_]) : -1;
            if (high < 0)
                return; // not an escape: what follows is read as it stands
            ++pos_;
            const int low = pos_ < size_ ? hexValue(data_[pos_]) : -1;
            if (low < 0)
                return; // half an escape stands for no byte
            ++pos_;
            const int value = high * 16 + low;
            if (skip_ > 0) {
                --skip_;
                return;
            }
            const char byte = char(value);
            bytes(std::string_view(&byte, 1));
            return;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (stack_.empty())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            bytes(std::string_view(&c, 1));
            return;
        case '*':
            star_ = true;
            return;
        case '~':
            character(0x00A0);
            return;
        case '-':
            character(0x00AD);
            return;
        case '_':
            character(0x2011);
            return;
        case '\r':
        case '\n':
            if (top().dest == Dest::Text)
                paragraphEnd();
            return;
        case '\t':
            character(u'\t');
            return;
        default:
            return;
        }
    }

    void binary(long long length)
    {
        const qsizetype n = length > 0 ? std::min<long long>(length, size_ - pos_) : 0;
        if (skip_ > 0)
            --skip_;
        else if (!stack_.empty() && top().dest == Dest::Pict)
            picture_.data.append(data_ + pos_, n);
        pos_ += n;
    }

    enum class Word {
        Rtf,
        Ansi,
        Pc,
        Pca,
        Mac,
        AnsiCpg,
        Deff,
        FontTable,
        ColorTable,
        Font,
        FontCharset,
        FontCodePage,
        Red,
        Green,
        Blue,
        Plain,
        Bold,
        Italic,
        Underline,
        UnderlineNone,
        Strike,
        Super,
        Sub,
        NoSuperSub,
        Up,
        Down,
        FontSize,
        Foreground,
        Background,
        Hidden,
        Pard,
        Ql,
        Qc,
        Qr,
        Qj,
        Left,
        Right,
        FirstLine,
        Before,
        After,
        LineSpacing,
        LineMultiple,
        TabRight,
        TabCenter,
        TabDecimal,
        TabStop,
        PageBreakBefore,
        Par,
        Line,
        Page,
        Tab,
        Char,
        Cell,
        Row,
        Unicode,
        Uc,
        Field,
        FldInst,
        FldRslt,
        Pict,
        PngBlip,
        JpegBlip,
        PicW,
        PicH,
        PicWGoal,
        PicHGoal,
        PicScaleX,
        PicScaleY,
        ListText,
        List,
        ListOverrideTable,
        Upr,
        Ud,
        Transparent,
        SkipDest,
    };

    struct WordInfo {
        Word word;
        char16_t ch = 0;
    };

    static const std::unordered_map<std::string_view, WordInfo>& words()
    {
        static const std::unordered_map<std::string_view, WordInfo> map = [] {
            std::unordered_map<std::string_view, WordInfo> m = {
                {"rtf", {Word::Rtf}},
                {"ansi", {Word::Ansi}},
                {"pc", {Word::Pc}},
                {"pca", {Word::Pca}},
                {"mac", {Word::Mac}},
                {"ansicpg", {Word::AnsiCpg}},
                {"deff", {Word::Deff}},
                {"fonttbl", {Word::FontTable}},
                {"colortbl", {Word::ColorTable}},
                {"f", {Word::Font}},
                {"fcharset", {Word::FontCharset}},
                {"cpg", {Word::FontCodePage}},
                {"red", {Word::Red}},
                {"green", {Word::Green}},
                {"blue", {Word::Blue}},
                {"plain", {Word::Plain}},
                {"b", {Word::Bold}},
                {"i", {Word::Italic}},
                {"ul", {Word::Underline}},
                {"uld", {Word::Underline}},
                {"uldash", {Word::Underline}},
                {"uldashd", {Word::Underline}},
                {"uldashdd", {Word::Underline}},
                {"uldb", {Word::Underline}},
                {"ulth", {Word::Underline}},
                {"ulw", {Word::Underline}},
                {"ulwave", {Word::Underline}},
                {"ulnone", {Word::UnderlineNone}},
                {"strike", {Word::Strike}},
                {"striked", {Word::Strike}},
                {"super", {Word::Super}},
                {"sub", {Word::Sub}},
                {"nosupersub", {Word::NoSuperSub}},
                {"up", {Word::Up}},
                {"dn", {Word::Down}},
                {"fs", {Word::FontSize}},
                {"cf", {Word::Foreground}},
                {"cb", {Word::Background}},
                {"chcbpat", {Word::Background}},
                {"highlight", {Word::Background}},
                {"v", {Word::Hidden}},
                {"pard", {Word::Pard}},
                {"ql", {Word::Ql}},
                {"qc", {Word::Qc}},
                {"qr", {Word::Qr}},
                {"qj", {Word::Qj}},
                {"qd", {Word::Qj}},
                {"li", {Word::Left}},
                {"lin", {Word::Left}},
                {"ri", {Word::Right}},
                {"rin", {Word::Right}},
                {"fi", {Word::FirstLine}},
                {"sb", {Word::Before}},
                {"sa", {Word::After}},
                {"sl", {Word::LineSpacing}},
                {"slmult", {Word::LineMultiple}},
                {"tqr", {Word::TabRight}},
                {"tqc", {Word::TabCenter}},
                {"tqdec", {Word::TabDecimal}},
                {"tx", {Word::TabStop}},
                {"tb", {Word::TabStop}},
                {"pagebb", {Word::PageBreakBefore}},
                {"par", {Word::Par}},
                {"sect", {Word::Par}},
                {"line", {Word::Line}},
                {"page", {Word::Page}},
                {"tab", {Word::Tab}},
                {"emdash", {Word::Char, 0x2014}},
                {"endash", {Word::Char, 0x2013}},
                {"bullet", {Word::Char, 0x2022}},
                {"lquote", {Word::Char, 0x2018}},
                {"rquote", {Word::Char, 0x2019}},
                {"ldblquote", {Word::Char, 0x201C}},
                {"rdblquote", {Word::Char, 0x201D}},
                {"emspace", {Word::Char, 0x2003}},
                {"enspace", {Word::Char, 0x2002}},
                {"qmspace", {Word::Char, 0x2005}},
                {"zwj", {Word::Char, 0x200D}},
                {"zwnj", {Word::Char, 0x200C}},
                {"ltrmark", {Word::Char, 0x200E}},
                {"rtlmark", {Word::Char, 0x200F}},
                {"cell", {Word::Cell}},
                {"nestcell", {Word::Cell}},
                {"row", {Word::Row}},
                {"nestrow", {Word::Row}},
                {"u", {Word::Unicode}},
                {"uc", {Word::Uc}},
                {"field", {Word::Field}},
                {"fldinst", {Word::FldInst}},
                {"fldrslt", {Word::FldRslt}},
                {"pict", {Word::Pict}},
                {"pngblip", {Word::PngBlip}},
                {"jpegblip", {Word::JpegBlip}},
                {"picw", {Word::PicW}},
                {"pich", {Word::PicH}},
                {"picwgoal", {Word::PicWGoal}},
                {"pichgoal", {Word::PicHGoal}},
                {"picscalex", {Word::PicScaleX}},
                {"picscaley", {Word::PicScaleY}},
                {"listtext", {Word::ListText}},
                {"pntext", {Word::ListText}},
                {"ls", {Word::List}},
                {"listoverridetable", {Word::ListOverrideTable}},
                {"upr", {Word::Upr}},
                {"ud", {Word::Ud}},
                // groups whose content is read as it stands
                {"shppict", {Word::Transparent}},
                {"nesttableprops", {Word::Transparent}},
                {"shp", {Word::Transparent}},
                {"shprslt", {Word::Transparent}},
                {"object", {Word::Transparent}},
                {"result", {Word::Transparent}},
            };
            // destinations that hold no text of the document
            for (const char* name : {
                     "stylesheet",
                     "info",
                     "listtable",
                     "listoverridetable",
                     "rsidtbl",
                     "themedata",
                     "colorschememapping",
                     "latentstyles",
                     "datastore",
                     "generator",
                     "nonshppict",
                     "header",
                     "headerl",
                     "headerr",
                     "headerf",
                     "footer",
                     "footerl",
                     "footerr",
                     "footerf",
                     "footnote",
                     "annotation",
                     "atnid",
                     "atnauthor",
                     "atntime",
                     "atnref",
                     "atnicn",
                     "atndate",
                     "atrfstart",
                     "atrfend",
                     "filetbl",
                     "revtbl",
                     "pgdsctbl",
                     "xmlnstbl",
                     "mmathPr",
                     "author",
                     "operator",
                     "title",
                     "subject",
                     "keywords",
                     "comment",
                     "doccomm",
                     "company",
                     "category",
                     "manager",
                     "hlinkbase",
                     "creatim",
                     "revtim",
                     "printim",
                     "buptim",
                     "private",
                     "objdata",
                     "objclass",
                     "objname",
                     "template",
                     "userprops",
                     "docvar",
                     "bkmkstart",
                     "bkmkend",
                     "xe",
                     "tc",
                     "tcn",
                     "txe",
                     "rxe",
                     "pn",
                     "pntxta",
                     "pntxtb",
                     "picprop",
                     "blipuid",
                     "protusertbl",
                     "fchars",
                     "lchars",
                     "wgrffmtfilter",
                     "nonesttables",
                     "listpicture",
                     "pgptbl",
                     "ftnsep",
                     "ftnsepc",
                     "ftncn",
                     "aftnsep",
                     "aftnsepc",
                     "aftncn",
                     "passwordhash",
                     "fldtype",
                     "formfield",
                     "shpinst",
                     "sp",
                     "falt",
                     "panose",
                     "fname",
                     "do",
                     "shptxt",
                     "background",
                     "mhtmltag",
                     "htmltag",
                     "ffdeftext",
                     "fftitle",
                     "ffname",
                     "ffhelptext",
                     "ffstattext",
                     "ffentrymcr",
                     "ffexitmcr",
                     "sn",
                     "sv",
                     "oldcprops",
                     "oldpprops",
                     "oldsprops",
                     "oldtprops",
                     "keycode",
                     "pxe",
                     "macc",
                     "password",
                     "mmath",
                 }) {
                m.emplace(name, WordInfo{Word::SkipDest});
            }
            return m;
        }();
        return map;
    }

    void word(std::string_view name, int param, bool has, bool star)
    {
        const auto& table = words();
        const auto it = table.find(name);
        if (it == table.end()) {
            if (star)
                top().dest = Dest::Skip;
            return;
        }
        const Word w = it->second.word;
        if (star && w != Word::FldInst && w != Word::Ud && w != Word::Transparent
            && w != Word::ListOverrideTable) {
            top().dest = Dest::Skip;
            return;
        }
        State& s = top();
        const bool on = !has || param != 0;
        switch (w) {
        case Word::Rtf:
        case Word::Transparent:
            return;
        case Word::Ansi:
            ansiCodePage_ = 1252;
            return;
        case Word::Pc:
            ansiCodePage_ = 437;
            return;
        case Word::Pca:
            ansiCodePage_ = 850;
            return;
        case Word::Mac:
            ansiCodePage_ = 10000;
            return;
        case Word::AnsiCpg:
            if (param > 0)
                ansiCodePage_ = param;
            return;
        case Word::Deff:
            defaultFont_ = param;
            return;
        case Word::FontTable:
            s.dest = Dest::FontTable;
            formats_.clear();
            return;
        case Word::ColorTable:
            s.dest = Dest::ColorTable;
            formats_.clear();
            colours_.clear();
            colourCount_ = 0;
            colour_ = {};
            return;
        case Word::Font:
            if (s.dest == Dest::FontTable) {
                commitFontName();
                // An entry is made by what it holds: a table of bare numbers takes no room.
                fontEntry_ = param;
            } else {
                s.ch.font = param;
            }
            return;
        case Word::FontCharset:
            if (s.dest == Dest::FontTable)
                fonts_[fontEntry_].charset = param;
            return;
        case Word::FontCodePage:
            if (s.dest == Dest::FontTable)
                fonts_[fontEntry_].codePage = param;
            return;
        case Word::Red:
        case Word::Green:
        case Word::Blue:
            if (s.dest == Dest::ColorTable) {
                const int v = std::clamp(param, 0, 255);
                if (w == Word::Red)
                    colour_.red = v;
                else if (w == Word::Green)
                    colour_.green = v;
                else
                    colour_.blue = v;
                colour_.set = true;
            }
            return;
        case Word::Plain: {
            const int link = s.ch.link;
            s.ch = CharState{};
            s.ch.link = link; // a field's result stays a link whatever its formatting
            return;
        }
        case Word::Bold:
            s.ch.bold = on;
            return;
        case Word::Italic:
            s.ch.italic = on;
            return;
        case Word::Underline:
            s.ch.underline = on;
            return;
        case Word::UnderlineNone:
            s.ch.underline = false;
            return;
        case Word::Strike:
            s.ch.strike = on;
            return;
        case Word::Super:
            s.ch.vertical = on ? 1 : 0;
            return;
        case Word::Sub:
            s.ch.vertical = on ? -1 : 0;
            return;
        case Word::NoSuperSub:
            s.ch.vertical = 0;
            return;
        case Word::Up:
            s.ch.vertical = has && param == 0 ? 0 : 1;
            return;
        case Word::Down:
            s.ch.vertical = has && param == 0 ? 0 : -1;
            return;
        case Word::FontSize:
            if (param > 0)
                s.ch.halfPoints = std::min(param, 3276);
            return;
        case Word::Foreground:
            s.ch.foreground = std::max(param, 0);
            return;
        case Word::Background:
            s.ch.background = std::max(param, 0);
            return;
        case Word::Hidden:
            s.ch.hidden = on;
            return;
        case Word::Pard:
            s.para = ParaState{};
            return;
        case Word::Ql:
            s.para.alignment = {};
            return;
        case Word::Qc:
            s.para.alignment = Qt::AlignHCenter;
            return;
        case Word::Qr:
            s.para.alignment = Qt::AlignRight;
            return;
        case Word::Qj:
            s.para.alignment = Qt::AlignJustify;
            return;
        case Word::Left:
            s.para.left = twipsClamped(param);
            return;
        case Word::Right:
            s.para.right = twipsClamped(param);
            return;
        case Word::FirstLine:
            s.para.firstLine = twipsClamped(param);
            return;
        case Word::Before:
            s.para.before = twipsClamped(param);
            return;
        case Word::After:
            s.para.after = twipsClamped(param);
            return;
        case Word::LineSpacing:
            s.para.lineSpacing = twipsClamped(param);
            return;
        case Word::LineMultiple:
            s.para.lineMultiple = on;
            return;
        case Word::TabRight:
            s.para.nextTab = QTextOption::RightTab;
            return;
        case Word::TabCenter:
            s.para.nextTab = QTextOption::CenterTab;
            return;
        case Word::TabDecimal:
            s.para.nextTab = QTextOption::DelimiterTab;
            return;
        case Word::TabStop:
            if (s.para.tabs.size() < 256)
                s.para.tabs.append(QTextOption::Tab(
                    std::clamp(param, 0, maxTwips) / 15.0, s.para.nextTab,
                    s.para.nextTab == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
            s.para.nextTab = QTextOption::LeftTab;
            return;
        case Word::PageBreakBefore:
            s.para.pageBreakBefore = on;
            return;
        case Word::Par:
            if (s.dest == Dest::Text)
                paragraphEnd();
            return;
        case Word::Line:
            character(0x2028);
            return;
        case Word::Page:
            if (s.dest == Dest::Text) {
                pageBreakNext_ = true;
                paragraphEnd();
            }
            return;
        case Word::Tab:
            character(u'\t');
            return;
        case Word::Char:
            character(it->second.ch);
            return;
        case Word::Cell:
            if (s.dest == Dest::Text)
                ++cellTabs_;
            return;
        case Word::Row:
            if (s.dest == Dest::Text) {
                paragraphEnd();
                cellTabs_ = 0;
            }
            return;
        case Word::Unicode: {
            int code = param < 0 ? param + 65536 : param;
            if (code < 0 || code > 0xFFFF)
                code = 0xFFFD;
            character(char16_t(code));
            skip_ = s.uc;
            return;
        }
        case Word::Uc:
            s.uc = std::clamp(param, 0, 255);
            return;
        case Word::Field:
            openField(s);
            return;
        case Word::FldInst:
            if (s.dest != Dest::FieldInst) {
                if (s.field < 0)
                    openField(s);
                instField_ = s.field;
            }
            s.dest = Dest::FieldInst;
            return;
        case Word::FldRslt:
            if (s.dest == Dest::FieldInst || s.dest == Dest::Skip)
                return; // a field inside an instruction belongs to the instruction
            s.dest = Dest::Text;
            if (s.field >= 0) {
                // Its target is kept once, however many results the field has.
                Field& field = fields_[std::size_t(s.field)];
                if (!field.link) {
                    const QString target = field.instruction.target(maxLinkLength);
                    field.link = -1;
                    if (!target.isEmpty()) {
                        const auto [it, added] = linkIndexes_.try_emplace(target, links_.size());
                        if (added)
                            links_.append(target);
                        field.link = int(it->second);
                    }
                    field.instruction = {};
                }
                if (*field.link >= 0)
                    s.ch.link = *field.link;
            }
            return;
        case Word::Pict:
            picture_ = Picture{};
            picture_.shown = s.dest == Dest::Text && !s.ch.hidden;
            s.dest = Dest::Pict;
            s.pictOwner = true;
            return;
        case Word::PngBlip:
            picture_.kind = Picture::Png;
            return;
        case Word::JpegBlip:
            picture_.kind = Picture::Jpeg;
            return;
        case Word::PicW:
            picture_.width = param;
            return;
        case Word::PicH:
            picture_.height = param;
            return;
        case Word::PicWGoal:
            picture_.widthGoal = std::clamp(param, 0, maxTwips);
            return;
        case Word::PicHGoal:
            picture_.heightGoal = std::clamp(param, 0, maxTwips);
            return;
        case Word::PicScaleX:
            picture_.scaleX = std::clamp(param, 0, 1000);
            return;
        case Word::PicScaleY:
            picture_.scaleY = std::clamp(param, 0, 1000);
            return;
        case Word::ListText:
            if (s.dest == Dest::Text) {
                flushRun();
                labelStart_ = cursor_.position();
                labelEnd_ = -1;
                s.labelOwner = true;
            }
            return;
        case Word::List:
            if (s.dest == Dest::ListOverrides)
                definedLists_.insert(param);
            else
                s.para.list = param;
            return;
        case Word::ListOverrideTable:
            s.dest = Dest::ListOverrides;
            return;
        case Word::Upr:
            if (s.dest == Dest::Text)
                s.dest = Dest::Upr;
            return;
        case Word::Ud:
            if (s.dest == Dest::Upr)
                s.dest = Dest::Text;
            return;
        case Word::SkipDest:
            s.dest = Dest::Skip;
            return;
        }
    }

    // A group that begins a second field has done with its first: the fields a group holds
    // at once stay bounded by the depth of groups.
    void openField(State& s)
    {
        if (s.fieldOwner) {
            fields_[std::size_t(s.field)] = Field{};
            return;
        }
        s.field = int(fields_.size());
        fields_.emplace_back();
        s.fieldOwner = true;
    }

    int codePage(int font) const
    {
        const auto it = fonts_.find(font < 0 ? defaultFont_ : font);
        if (it != fonts_.end()) {
            if (it->second.codePage > 0)
                return it->second.codePage;
            if (it->second.charset >= 0)
                if (const int cp = codePageOfCharset(it->second.charset))
                    return cp;
        }
        return ansiCodePage_;
    }

    // One decoder for each code page in use; as they are a bounded set, so are the decoders.
    CodePageDecoder& decoder(int codePage)
    {
        auto& slot = decoders_[supportedCodePage(codePage)];
        if (!slot)
            slot = std::make_unique<CodePageDecoder>(codePage);
        return *slot;
    }

    void decode(std::string_view b, int font, QString& out)
    {
        decoder(codePage(font)).decode(QByteArrayView(b.data(), qsizetype(b.size())), out);
    }

    // Text bytes in the current font's code page, to wherever the group's text goes.
    void bytes(std::string_view b)
    {
        State& s = top();
        switch (s.dest) {
        case Dest::Text:
            if (s.ch.hidden)
                return;
            startRun();
            appendPending(b);
            return;
        case Dest::FontTable:
            for (char c : b) {
                if (c == ';')
                    commitFontName();
                else
                    fontNameBytes_ += c;
            }
            return;
        case Dest::ColorTable:
            for (char c : b) {
                if (c == ';') {
                    appendColour();
                    colour_ = {};
                }
            }
            return;
        case Dest::FieldInst:
            if (instField_ >= 0)
                decodeInSlices(b, s.ch.font, [&](QStringView text) {
                    fields_[std::size_t(instField_)].instruction.add(text);
                });
            return;
        case Dest::Pict:
            for (char c : b) {
                const int v = hexValue(c);
                if (v < 0)
                    continue;
                if (picture_.nibble < 0) {
                    picture_.nibble = v;
                } else {
                    picture_.data += char(picture_.nibble * 16 + v);
                    picture_.nibble = -1;
                }
            }
            return;
        case Dest::Skip:
        case Dest::Upr:
        case Dest::ListOverrides:
            return;
        }
    }

    // One character given by its code, to wherever the group's text goes.
    void character(char16_t c)
    {
        State& s = top();
        switch (s.dest) {
        case Dest::Text:
            if (s.ch.hidden)
                return;
            startRun();
            decodePending();
            appendCharacter(QChar(c));
            return;
        case Dest::FontTable:
            decode(fontNameBytes_, fontEntryFont(), fontName_);
            fontNameBytes_.clear();
            fontName_ += QChar(c);
            return;
        case Dest::FieldInst:
            if (instField_ >= 0)
                fields_[std::size_t(instField_)].instruction.add(QChar(c));
            return;
        default:
            return;
        }
    }

    int fontEntryFont() const { return fontEntry_; }

    void appendColour()
    {
        const QRgb c = colour_.set ? qRgb(colour_.red, colour_.green, colour_.blue) : 0;
        if (colourCount_ == INT_MAX)
            return;
        if (colours_.empty() || colours_.back().second != c)
            colours_.emplace_back(colourCount_, c);
        ++colourCount_;
        if (!formats_.empty())
            formats_.clear();
    }

    // Entry i of the colour table; 0 for none.
    QRgb colour(int i) const
    {
        if (i >= colourCount_)
            return 0;
        const auto it = std::upper_bound(colours_.begin(), colours_.end(), i,
                                         [](int v, const auto& run) { return v < run.first; });
        return it == colours_.begin() ? 0 : std::prev(it)->second;
    }

    void commitFontName()
    {
        decode(fontNameBytes_, fontEntryFont(), fontName_);
        fontNameBytes_.clear();
        const QString name = fontName_.trimmed();
        fontName_.clear();
        if (!name.isEmpty() && fonts_[fontEntry_].name.isEmpty()) {
            fonts_[fontEntry_].name = name;
            formats_.clear();
        }
    }

    // New text of the document: a run of its own when its format differs from the pending
    // one; cell ends waiting before it become tabs.
    void startRun()
    {
        const CharState& ch = top().ch;
        if (!(ch == runState_) && (!text_.isEmpty() || !pendingBytes_.isEmpty()))
            flushRun();
        runState_ = ch;
        if (cellTabs_ > 0) {
            decodePending();
            text_ += QString(cellTabs_, u'\t');
            cellTabs_ = 0;
        }
    }

    void appendPending(std::string_view b)
    {
        CodePageDecoder& d = decoder(codePage(runState_.font));
        while (!b.empty()) {
            const QByteArrayView piece(b.data(),
                                       std::min<qsizetype>(qsizetype(b.size()), sliceLength));
            b.remove_prefix(std::size_t(piece.size()));
            // Each byte is looked at once for the end of a character.
            if (const qsizetype end = d.wholeCharacters(piece))
                pendingWhole_ = pendingBytes_.size() + end;
            pendingBytes_.append(piece);
            if (pendingBytes_.size() < sliceLength || pendingWhole_ == 0)
                continue;
            d.decode(QByteArrayView(pendingBytes_).first(pendingWhole_), text_);
            pendingBytes_.remove(0, pendingWhole_);
            pendingWhole_ = 0;
            insertPending();
        }
    }

    // Decodes b a slice at a time, handing each slice's characters to sink.
    template <typename Sink> void decodeInSlices(std::string_view b, int font, Sink&& sink)
    {
        CodePageDecoder& d = decoder(codePage(font));
        while (!b.empty()) {
            const qsizetype size = qsizetype(b.size());
            qsizetype n = size;
            if (n > sliceLength) {
                n = d.wholeCharacters(QByteArrayView(b.data(), sliceLength));
                if (n == 0) { // no character's end in sight: up to the next one
                    n = sliceLength;
                    while (n < size && uchar(b[std::size_t(n)]) >= 0x30)
                        ++n;
                    n = std::min(n + 1, size);
                }
            }
            slice_.clear();
            d.decode(QByteArrayView(b.data(), n), slice_);
            sink(QStringView(slice_));
            b.remove_prefix(std::size_t(n));
        }
        if (slice_.capacity() > 4 * sliceLength)
            slice_ = QString();
    }

    void decodePending()
    {
        if (pendingBytes_.isEmpty())
            return;
        decode(std::string_view(pendingBytes_.constData(), std::size_t(pendingBytes_.size())),
               runState_.font, text_);
        pendingBytes_.clear();
        pendingWhole_ = 0;
    }

    void flushRun()
    {
        decodePending();
        insertPending();
        runInserted_ = false;
    }

    // The text read of the current run goes into the document, broken where it is too long for
    // the layout; the run may go on.
    void insertPending()
    {
        if (text_.isEmpty())
            return;
        if (!runInserted_) {
            runInserted_ = true;
            if (breaker_.run())
                breakParagraph();
        }
        const QTextCharFormat& format = dense_.format(charFormat(runState_), text_.size());
        breaker_.text(
            text_, [&](QStringView piece) { cursor_.insertText(piece.toString(), format); },
            [&](LongTextBreaker::Break kind) {
                if (kind == LongTextBreaker::Break::Word)
                    cursor_.insertText(QString(QChar::LineSeparator), format);
                else
                    breakParagraph();
            });
        text_.clear();
    }

    // A paragraph too long for the layout ends here; the text goes on in one of the same format.
    void breakParagraph()
    {
        cursor_.setBlockFormat(blockFormat(top().para));
        blockAfterPage_ = false;
        cursor_.insertBlock();
    }

    // Text that grows a character at a time is handed on in slices too.
    void appendCharacter(QChar c)
    {
        text_ += c;
        if (text_.size() >= sliceLength)
            insertPending();
    }

    // The format of each state is made once: a document has few of them, used over and over.
    // One with a state for every run (a font each) starts the cache afresh now and then, so that
    // it never holds more than a bounded number of them.
    const QTextCharFormat& charFormat(const CharState& ch)
    {
        if (formats_.size() >= maxCachedFormats && !formats_.contains(ch))
            formats_.clear();
        auto [it, added] = formats_.try_emplace(ch);
        if (added)
            it->second = makeCharFormat(ch);
        return it->second;
    }

    QTextCharFormat makeCharFormat(const CharState& ch)
    {
        QTextCharFormat f;
        const auto font = fonts_.find(ch.font < 0 ? defaultFont_ : ch.font);
        if (font != fonts_.end() && !font->second.name.isEmpty()
            && shownFamily(font->second.name)) {
            f.setFontFamilies({font->second.name});
            f.setProperty(listHashProperty, int(qHash(font->second.name)));
        }
        f.setFontPointSize(ch.halfPoints / 2.0);
        if (ch.bold)
            f.setFontWeight(QFont::Bold);
        if (ch.italic)
            f.setFontItalic(true);
        if (ch.underline)
            f.setFontUnderline(true);
        if (ch.strike)
            f.setFontStrikeOut(true);
        if (ch.vertical > 0)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (ch.vertical < 0)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (ch.foreground > 0)
            if (const QRgb c = colour(ch.foreground))
                f.setForeground(QColor(c));
        if (ch.background > 0)
            if (const QRgb c = colour(ch.background))
                f.setBackground(QColor(c));
        if (ch.link >= 0) {
            f.setAnchor(true);
            f.setAnchorHref(links_[ch.link]);
        }
        return f;
    }

    bool shownFamily(const QString& name)
    {
        if (families_.contains(name))
            return true;
        if (families_.size() < TextLimits::fontFamilies) {
            families_.insert(name);
            return true;
        }
        ++fontsLeftOut_;
        return false;
    }

    QTextBlockFormat blockFormat(const ParaState& p) const
    {
        QTextBlockFormat f;
        if (p.alignment)
            f.setAlignment(p.alignment);
        if (p.left)
            f.setLeftMargin(p.left / 15.0);
        if (p.right)
            f.setRightMargin(p.right / 15.0);
        if (p.firstLine)
            f.setTextIndent(p.firstLine / 15.0);
        if (p.before)
            f.setTopMargin(p.before / 15.0);
        if (p.after)
            f.setBottomMargin(p.after / 15.0);
        if (p.lineSpacing != 0) {
            if (p.lineMultiple) {
                if (p.lineSpacing != 240 && p.lineSpacing > 0)
                    f.setLineHeight(p.lineSpacing * 100.0 / 240.0,
                                    QTextBlockFormat::ProportionalHeight);
            } else if (p.lineSpacing < 0) {
                f.setLineHeight(-p.lineSpacing / 15.0, QTextBlockFormat::FixedHeight);
            } else {
                f.setLineHeight(p.lineSpacing / 15.0, QTextBlockFormat::MinimumHeight);
            }
        }
        if (!p.tabs.isEmpty()) {
            f.setTabPositions(p.tabs);
            std::size_t h = 0;
            for (const QTextOption::Tab& tab : p.tabs)
                h = qHashMulti(h, tab.position, int(tab.type), tab.delimiter);
            f.setProperty(listHashProperty, int(h));
        }
        if (p.pageBreakBefore || blockAfterPage_)
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        return f;
    }

    // The current paragraph takes the paragraph format in force at its end.
    void applyBlockFormat()
    {
        cursor_.setBlockFormat(blockFormat(top().para));
        if (cursor_.block().length() == 1) // an empty line is as high as its font
            cursor_.setBlockCharFormat(charFormat(top().ch));
    }

    void paragraphEnd()
    {
        flushRun();
        dropDanglingLabel();
        applyBlockFormat();
        cursor_.insertBlock();
        breaker_.paragraphEnded();
        blockAfterPage_ = pageBreakNext_;
        pageBreakNext_ = false;
        cellTabs_ = 0;
    }

    void finishPicture()
    {
        Picture p = std::move(picture_);
        picture_ = Picture{};
        if (!p.shown || p.kind == Picture::Other)
            return;
        // A picture past its limits, or with no room left for it, is left out as a damaged one.
        const QImage image = TextPictures::decode(
            p.data, p.kind == Picture::Png ? TextPictures::Kind::Png : TextPictures::Kind::Jpeg,
            pictureBudget_);
        if (image.isNull())
            return;
        const QString name = QStringLiteral("rtf-picture:%1").arg(++pictures_);
        document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat f;
        f.setName(name);
        const double sx = (p.scaleX > 0 ? p.scaleX : 100) / 100.0;
        const double sy = (p.scaleY > 0 ? p.scaleY : 100) / 100.0;
        const auto shown = [](double pixels) { return std::min(pixels, maxTwips / 15.0); };
        f.setWidth(shown((p.widthGoal > 0 ? p.widthGoal / 15.0 : image.width()) * sx));
        f.setHeight(shown((p.heightGoal > 0 ? p.heightGoal / 15.0 : image.height()) * sy));
        // the group that began the picture is still on the stack: its format is the text's
        startRun();
        flushRun();
        if (breaker_.run())
            breakParagraph();
        cursor_.insertImage(f);
    }

    // A label of a list the document does not define is not shown: the list has no numbers. A
    // label still open ends with its paragraph; what its group holds after that is text.
    void dropDanglingLabel()
    {
        const int list = top().para.list;
        if (labelStart_ >= 0 && labelEnd_ < 0)
            labelEnd_ = cursor_.position();
        if (labelStart_ >= 0 && labelEnd_ > labelStart_ && list != 0
            && !definedLists_.contains(list)) {
            QTextCursor label(cursor_);
            label.setPosition(labelStart_);
            label.setPosition(labelEnd_, QTextCursor::KeepAnchor);
            label.removeSelectedText();
        }
        labelStart_ = labelEnd_ = -1;
    }

    void finish()
    {
        if (stack_.empty())
            return;
        flushRun();
        dropDanglingLabel();
        applyBlockFormat();
    }

    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
    QTextDocument& document_;
    QTextCursor cursor_;

    std::vector<State> stack_;
    std::size_t overflow_ = 0;
    std::size_t skipDepth_ = 0;
    int skip_ = 0; // fallback characters of \uN still to skip
    bool star_ = false;
    bool done_ = false;

    int ansiCodePage_ = 1252;
    int defaultFont_ = 0;
    std::unordered_map<int, Font> fonts_;
    int fontEntry_ = 0;
    std::string fontNameBytes_;
    QString fontName_;
    std::unordered_map<int, std::unique_ptr<CodePageDecoder>> decoders_;

    struct {
        int red = 0, green = 0, blue = 0;
        bool set = false;
    } colour_;
    // The colour table as runs of equal entries, each from its first index on: a table of
    // thousands of empty entries (one byte each) takes one. 0 is an entry that names no colour.
    std::vector<std::pair<int, QRgb>> colours_;
    int colourCount_ = 0;

    std::vector<Field> fields_;
    int instField_ = -1;
    QStringList links_;
    std::unordered_map<QString, qsizetype> linkIndexes_;
    Picture picture_;
    int pictures_ = 0;
    TextPictures::DocumentBudget pictureBudget_;
    QSet<int> definedLists_;
    int labelStart_ = -1; // the list label of the current paragraph
    int labelEnd_ = -1;

    CharState runState_;
    // Made from the font and colour tables: emptied when either changes.
    std::unordered_map<CharState, QTextCharFormat, CharStateHash> formats_;
    QByteArray pendingBytes_;
    QString text_;
    qsizetype pendingWhole_ = 0; // pendingBytes_ up to here end at a character's end
    bool runInserted_ = false;   // a part of the current run is in the document
    LongTextBreaker breaker_;
    DenseFormatting dense_;
    QSet<QString> families_; // the font families the text shows
    int fontsLeftOut_ = 0;
    QString slice_;
    int cellTabs_ = 0;
    bool pageBreakNext_ = false;
    bool blockAfterPage_ = false;
};

} // namespace

bool readRtf(const QByteArray& data, QTextDocument& document, qint64 picturePixels,
             TextBreaks* breaks)
{
    if (!data.startsWith("{\\rtf"))
        return false;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    Reader reader(data, document, picturePixels);
    reader.read();
    if (breaks)
        *breaks = reader.breaks();
    document.setUndoRedoEnabled(undo);
    return true;
}
