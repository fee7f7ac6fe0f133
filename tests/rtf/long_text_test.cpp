// Texts of a size or shape the layout or the reader's memory would suffer from: links read from
// instructions of any length, words and paragraphs broken at the stated lengths, font families
// past the stated count, formats past the stated density, colour tables and long text in
// multi-byte code pages read in slices.

#include "base/text_limits.h"
#include "rtf/rich_document.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "tests/rtf/rtf_test_support.h"

#include "tests/support/qt_printers.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QByteArray repeated(const QByteArray& part, int times)
{
    QByteArray out;
    out.reserve(part.size() * times);
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// The link that the field of instruction gives its result "r"; empty for none.
QString linkOf(const QByteArray& instruction)
{
    QTextDocument d;
    EXPECT_TRUE(readRtf("{\\rtf1 {\\field{\\*\\fldinst " + instruction + "}{\\fldrslt r}}}", d));
    const QTextCharFormat f = formatOf(d, QStringLiteral("r"));
    return f.isAnchor() ? f.anchorHref() : QString();
}

// Where each change of character format begins in the text, paragraph ends counted as one
// character, as document positions count them.
std::vector<int> formatChangesOf(const QTextDocument& d)
{
    std::vector<int> changes;
    QTextCharFormat before;
    bool first = true;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!first && f.charFormat() != before)
                changes.push_back(f.position());
            first = false;
            before = f.charFormat();
        }
    return changes;
}

// A colour table of n colours, each red at a different level.
QByteArray colourTable(int n)
{
    QByteArray table = "{\\colortbl;";
    for (int i = 1; i <= n; ++i)
        table += "\\red" + QByteArray::number(i) + "\\green0\\blue0;";
    return table + "}";
}

} // namespace

TEST(LongText, LinkTargetsOfInstructionsOfAnyShape)
{
    const QByteArray x2048(2048, 'x');
    const struct {
        const char* name;
        QByteArray instruction;
        QString link;
    } cases[] = {
        {"quoted", R"(HYPERLINK "http://a.example/")", u"http://a.example/"_qs},
        {"bare", "HYPERLINK http://a.example/", u"http://a.example/"_qs},
        {"leading spaces", "   HYPERLINK  a", u"a"_qs},
        {"other case", "hYpErLiNk a", u"a"_qs},
        {"keyword run on", "HYPERLINKabc d", u"abc"_qs},
        {"keyword cut", "HYPERLIN", {}},
        {"another field", "PAGE a", {}},
        // the instruction's backslashes are written doubled in RTF
        {"escapes in quotes", R"(HYPERLINK "a\\"b\\\\c\\d")", uR"(a"b\c\d)"_qs},
        {"quote closed then bare", R"(HYPERLINK "a"b)", u"a"_qs},
        {"empty quoted then bare", R"(HYPERLINK "" b)", u"b"_qs},
        {"anchor", R"(HYPERLINK "a" \\l "part")", u"a#part"_qs},
        {"anchor alone", R"(HYPERLINK \\l "part")", u"#part"_qs},
        {"last anchor counts", R"(HYPERLINK a \\l b \\l c)", u"a#c"_qs},
        {"switch at the end", R"(HYPERLINK a \\l)", u"a"_qs},
        {"switches skip their argument", R"(HYPERLINK \\o "tip" \\t _blank a)", u"a"_qs},
        {"unclosed quote ends at the end", "HYPERLINK \"a b   ", u"a b"_qs},
        {"unclosed quote after an escape", "HYPERLINK \"a\\\\", uR"(a\)"_qs},
        {"spaces inside quotes stay", R"(HYPERLINK "a  ")", u"a  "_qs},
        {"longest target", "HYPERLINK " + x2048, QString::fromLatin1(x2048)},
        {"target one too long", "HYPERLINK " + x2048 + "y", {}},
        {"anchor makes it too long", "HYPERLINK " + x2048.left(2040) + " \\\\l abcdefgh", {}},
        {"long unclosed quote trimmed to fit", "HYPERLINK \"" + x2048 + QByteArray(5000, ' '),
         QString::fromLatin1(x2048)},
        {"long quoted spaces inside",
         "HYPERLINK \"" + x2048.left(2000) + QByteArray(100, ' ') + "\"",
         {}},
        {"a long tip before the target", "HYPERLINK \\\\o \"" + QByteArray(1'000'000, 't') + "\" a",
         u"a"_qs},
        {"a million arguments", "HYPERLINK a " + repeated("b ", 1'000'000), u"a"_qs},
        {"in parts", "HYPER{LINK \"a}{b\"}", u"ab"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linkOf(c.instruction), c.link) << c.name;
}

// Each of thousands of fields keeps nothing once its group is closed, and equal targets are one
// link.
TEST(LongText, ManyFieldsShareTheirTargets)
{
    QTextDocument d;
    ASSERT_TRUE(readRtf("{\\rtf1 "
                            + repeated("{\\field{\\*\\fldinst HYPERLINK a}{\\fldrslt r }}", 9'000)
                            + repeated("{\\field}", 200'000) + " end}",
                        d));
    EXPECT_EQ(paragraphs(d), u"r "_qs.repeated(9'000) + u" end"_qs);
    EXPECT_EQ(formatOf(d, QStringLiteral("r")).anchorHref(), u"a"_qs);
    EXPECT_FALSE(formatOf(d, QStringLiteral("end")).isAnchor());
}

TEST(LongText, WordsAndParagraphsBrokenAtTheirLengths)
{
    constexpr int w = TextLimits::word;
    constexpr int p = TextLimits::paragraph;
    constexpr int r = TextLimits::paragraphRuns;
    const QString ls(QChar::LineSeparator);
    const QString wordOfP = QString(9, u'a') + u' ';
    const struct {
        const char* name;
        QByteArray body;
        QString text;
        TextBreaks breaks;
    } cases[] = {
        {"a word of the longest length", QByteArray(w, 'a'), QString(w, u'a'), {}},
        {"a word one longer", QByteArray(w + 1, 'a'), QString(w, u'a') + ls + u'a', {1, 0, 0}},
        {"a word over runs",
         QByteArray(w - 1, 'a') + "{\\b bc}",
         QString(w - 1, u'a') + u'b' + ls + u'c',
         {1, 0, 0}},
        {"a word of three lengths",
         QByteArray(3 * w, 'a'),
         QString(w, u'a') + ls + QString(w, u'a') + ls + QString(w, u'a'),
         {2, 0, 0}},
        {"a line break ends a word",
         QByteArray(w, 'a') + "\\line " + QByteArray(w, 'a'),
         QString(w, u'a') + ls + QString(w, u'a'),
         {}},
        {"a paragraph of the longest length",
         repeated("aaaaaaaaa ", p / 10),
         wordOfP.repeated(p / 10),
         {}},
        {"a paragraph one word longer",
         repeated("aaaaaaaaa ", p / 10) + "b",
         wordOfP.repeated(p / 10) + u"\nb"_qs,
         {0, 1, 0}},
        {"spaces past the length",
         repeated("aaaaaaaaa ", p / 10) + "  b",
         wordOfP.repeated(p / 10) + u"\n  b"_qs,
         {0, 1, 0}},
        {"a paragraph ending at the length",
         repeated("aaaaaaaaa ", p / 10) + "\\par b",
         wordOfP.repeated(p / 10) + u"\nb"_qs,
         {}},
        {"a word break past the length",
         repeated("aaaaaaaaa ", p / 10 - 1) + QByteArray(w + 1, 'b'),
         wordOfP.repeated(p / 10 - 1) + QString(w, u'b') + u"\nb"_qs,
         {0, 1, 0}},
        {"the most runs", repeated("{\\b a }{\\i b }", r / 2), u"a b "_qs.repeated(r / 2), {}},
        {"a run more",
         repeated("{\\b a }{\\i b }", r / 2) + "c",
         u"a b "_qs.repeated(r / 2) + u"\nc"_qs,
         {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument d;
        TextBreaks breaks;
        ASSERT_TRUE(readRtf("{\\rtf1 " + c.body + "}", d, PictureLimits::pixels, &breaks));
        EXPECT_EQ(paragraphs(d), c.text);
        EXPECT_EQ(breaks.words, c.breaks.words);
        EXPECT_EQ(breaks.paragraphs, c.breaks.paragraphs);

        // What was broken and written reads again as it was, broken no further.
        QTextDocument again;
        TextBreaks more;
        ASSERT_TRUE(readRtf(writeRtf(d), again, PictureLimits::pixels, &more));
        EXPECT_EQ(paragraphs(again), paragraphs(d));
        EXPECT_EQ(more.words + more.paragraphs, 0);
    }
}

// Data that is not RTF is broken the same way, a line of it being a paragraph.
TEST(LongText, PlainTextBrokenAsRtfIs)
{
    const QString ls(QChar::LineSeparator);
    constexpr int w = TextLimits::word;
    const struct {
        QByteArray data;
        QStringList lines;
        int words;
    } cases[] = {
        {"short\r\nlines", {"short", "lines"}, 0},
        {QByteArray(w + 1, 'a') + "\n" + QByteArray(w, 'b'),
         {QString(w, u'a') + ls + u'a', QString(w, u'b')},
         1},
    };
    for (const auto& c : cases) {
        QTextDocument d;
        TextBreaks breaks;
        RichDocument::loadRtf(d, c.data, &breaks);
        QStringList lines;
        for (int i = 0; i < RichDocument::lineCount(d); ++i)
            lines << d.findBlockByNumber(i).text();
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(breaks.words, c.words);
    }
}

// Past the stated count of font families, text takes the document's default font.
TEST(LongText, FontFamiliesPastTheCountTakeTheDefault)
{
    const int families = TextLimits::fontFamilies;
    QByteArray table = "{\\rtf1\\deff0{\\fonttbl{\\f0 Base;}";
    QByteArray text;
    for (int i = 1; i <= families + 50; ++i) {
        const QByteArray n = QByteArray::number(i);
        table += "{\\f" + n + " Family" + n + ";}";
        text += "{\\f" + n + " t" + n + "}";
    }
    QTextDocument d;
    TextBreaks breaks;
    ASSERT_TRUE(readRtf(table + "}" + text + "{\\f1 again}}", d, PictureLimits::pixels, &breaks));
    EXPECT_EQ(formatOf(d, u"t1"_qs).fontFamilies().toStringList(), QStringList{u"Family1"_qs});
    const QString last = u"t%1"_qs.arg(families - 1);
    EXPECT_EQ(formatOf(d, last).fontFamilies().toStringList(),
              QStringList{u"Family%1"_qs.arg(families - 1)});
    EXPECT_FALSE(formatOf(d, u"t%1"_qs.arg(families + 1)).hasProperty(QTextFormat::FontFamilies));
    EXPECT_EQ(formatOf(d, u"again"_qs).fontFamilies().toStringList(), QStringList{u"Family1"_qs});
    EXPECT_GT(breaks.fonts, 0);
}

// Past the stated count of format changes in a stretch, text takes the format before it; the text
// itself is unchanged, and text of its formatting within the count is shown as written.
TEST(LongText, FormatsPastTheDensityTakeTheFormatBefore)
{
    constexpr int stretch = TextLimits::formatStretch;
    constexpr int most = TextLimits::formatChanges;
    // n letters, each a run of its own, in paragraphs of the given length (0: one paragraph)
    const auto letters = [](int n, const auto& run, int paragraph = 0) {
        QByteArray body;
        QString text;
        for (int i = 0; i < n; ++i) {
            const char c = i % 8 == 7 ? ' ' : char('a' + i % 26); // words the length of words
            body += run(i) + c + "}";
            text += QChar(c);
            if (paragraph && (i + 1) % paragraph == 0) {
                body += "\\par ";
                text += u'\n';
            }
        }
        return std::pair{body, text};
    };
    const auto colourEach = [](int i) { return "{\\cf" + QByteArray::number(i % 200 + 1) + " "; };
    const auto twoColours = [](int i) { return QByteArray(i % 2 ? "{\\cf1 " : "{\\cf2 "); };
    const auto boldToggled = [](int i) { return QByteArray(i % 2 ? "{\\b " : "{"); };
    // Just under the count: the first letter and then the most changes, then a run of the last
    // letter's format to the stretch's end; again in the next stretch.
    const auto underTheCount = [&](int changes) {
        QByteArray body;
        QString text;
        for (int s = 0; s < 2; ++s) {
            auto [b, t] = letters(changes + 1, twoColours);
            const QByteArray last = changes % 2 ? "{\\cf1 " : "{\\cf2 ";
            QByteArray rest(stretch - changes - 1, 'z');
            for (qsizetype i = 7; i < rest.size(); i += 8)
                rest[i] = ' ';
            body += b + last + rest + "}";
            text += t + QString::fromLatin1(rest);
        }
        return std::pair{body, text};
    };
    const struct {
        const char* name;
        std::pair<QByteArray, QString> text;
        bool kept;    // every change of format kept
        int lastKept; // where the last change the first stretch keeps is
    } cases[] = {
        {"a colour on every letter", letters(9'000, colourEach), false, most},
        {"two colours alternating", letters(9'000, twoColours), false, most},
        {"bold on and off", letters(9'000, boldToggled), false, most},
        {"a colour on every letter, short paragraphs", letters(20'000, colourEach, 12), false,
         most + most / 12},
        {"bold on and off, short paragraphs", letters(20'000, boldToggled, 12), false,
         most + most / 12},
        {"the most changes in each stretch", underTheCount(most), true, most},
        {"one change more in each stretch", underTheCount(most + 1), false, most},
        {"a change every six letters",
         letters(9'000, [](int i) { return QByteArray(i / 6 % 2 ? "{\\b " : "{"); }), true,
         6 * most},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument d;
        TextBreaks breaks;
        ASSERT_TRUE(readRtf("{\\rtf1 " + colourTable(200) + c.text.first + "}", d,
                            PictureLimits::pixels, &breaks));
        EXPECT_TRUE(paragraphs(d) == c.text.second);
        EXPECT_EQ(breaks.words + breaks.paragraphs, 0);
        const std::vector<int> changes = formatChangesOf(d);
        // the first changes always keep their own format
        ASSERT_GE(changes.size(), std::size_t(most));
        EXPECT_EQ(changes[std::size_t(most) - 1], c.lastKept);
        if (c.kept) {
            EXPECT_EQ(breaks.formats, 0);
            continue;
        }
        EXPECT_GT(breaks.formats, 0);
        // no stretch of the text holds more than the changes of two of the reader's stretches
        for (std::size_t i = 0; i + 2 * std::size_t(most) < changes.size(); ++i)
            EXPECT_GE(changes[i + 2 * std::size_t(most)] - changes[i], stretch) << i;
    }
}

TEST(LongText, ColourTablesOfRepeatedEntries)
{
    const QByteArray table = "{\\colortbl;" + repeated(";", 1000) + "\\red255;\\red255;"
                             + repeated("\\green10;", 3) + repeated(";", 100000) + "\\blue7;}";
    const struct {
        int index;
        QColor colour; // invalid for none
    } cases[] = {
        {0, {}},
        {1, {}},
        {1000, {}},
        {1001, QColor(255, 0, 0)},
        {1002, QColor(255, 0, 0)},
        {1003, QColor(0, 10, 0)},
        {1005, QColor(0, 10, 0)},
        {1006, {}},
        {101005, {}},
        {101006, QColor(0, 0, 7)},
        {101007, {}},
    };
    QByteArray text;
    for (const auto& c : cases)
        text += "{\\cf" + QByteArray::number(c.index) + " c" + QByteArray::number(c.index) + "}";
    QTextDocument d;
    ASSERT_TRUE(readRtf("{\\rtf1 " + table + text + "}", d));
    for (const auto& c : cases) {
        const QTextCharFormat f = formatOf(d, u"c%1"_qs.arg(c.index));
        EXPECT_EQ(f.hasProperty(QTextFormat::ForegroundBrush), c.colour.isValid()) << c.index;
        if (c.colour.isValid()) {
            EXPECT_EQ(f.foreground().color(), c.colour) << c.index;
        }
    }
}

// Text longer than a slice, in a multi-byte code page, reads as when it is decoded whole, in
// the document and in a link's instruction alike.
TEST(LongText, LongTextInMultiByteCodePages)
{
    const QByteArray kana = "\x82\xa0\x82\xa2"; // two characters of Shift-JIS
    const QString chars = u"\u3042\u3044"_qs;
    const struct {
        const char* name;
        QByteArray text;
        QString expected;
    } cases[] = {
        {"without a single-byte character", repeated(kana, 100'000), chars.repeated(100'000)},
        {"with a space now and then", repeated(repeated(kana, 999) + " ", 100),
         (chars.repeated(999) + u' ').repeated(100)},
        {"cut by escapes", repeated(kana.left(1) + "\\'" + kana.mid(1, 1).toHex(), 50'000),
         QString(u'\u3042').repeated(50'000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray head = "{\\rtf1\\ansi\\ansicpg932 ";
        QTextDocument d;
        ASSERT_TRUE(readRtf(head + c.text + "}", d));
        QString text = paragraphs(d);
        text.remove(QChar(QChar::LineSeparator)).remove(u'\n');
        EXPECT_EQ(text, c.expected);

        const QString link = [&] {
            QTextDocument l;
            EXPECT_TRUE(readRtf(head + "{\\field{\\*\\fldinst HYPERLINK \\\\o \"" + c.text
                                    + "\" \\\\l x}{\\fldrslt r}}}",
                                l));
            return formatOf(l, u"r"_qs).anchorHref();
        }();
        EXPECT_EQ(link, u"#x"_qs);
    }
}
