#include "rtf/rtf_reader.h"
#include "tests/rtf/rtf_test_support.h"

#include "tests/support/qt_printers.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

struct HostileCase {
    const char* name;
    QByteArray rtf;
    QString text; // what is read: the text before the damage at least
};

// Test listings show a case by its name rather than its bytes.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

QByteArray nested(int depth, const QByteArray& inner, bool closed)
{
    return QByteArray(depth, '{') + inner + (closed ? QByteArray(depth, '}') : QByteArray());
}

const HostileCase hostileCases[] = {
    {"extra closing brace", "{\\rtf1 abc}} def}", u"abc"_qs},
    {"extra closing brace inside", "{\\rtf1 a{b}}c}", u"ab"_qs},
    {"groups left open", "{\\rtf1 abc{\\b def{\\i ghi", u"abcdefghi"_qs},
    {"bytes after the final brace", "{\\rtf1 abc}\r\n\0\0garbage{\\rtf1 x}", u"abc"_qs},
    {"a million nested groups", "{\\rtf1 " + nested(1000000, "x", true) + " y}", u"x y"_qs},
    {"a million groups left open", "{\\rtf1 a" + nested(1000000, "x", false), u"ax"_qs},
    {"a million nested groups in a skipped one",
     "{\\rtf1 a{\\*\\foo " + nested(1000000, "x", true) + "}b}", u"ab"_qs},
    {"a million closing braces", "{\\rtf1 a}" + QByteArray(1000000, '}'), u"a"_qs},
    {"bin longer than the data", "{\\rtf1 a\\bin99999999999 xyz}", u"a"_qs},
    {"bin in a picture longer than the data", "{\\rtf1 a{\\pict\\pngblip\\bin2147483647 xy}}",
     u"a"_qs},
    {"bin negative", "{\\rtf1 a\\bin-5 b}", u"ab"_qs},
    {"control word of 40 letters", "{\\rtf1 a\\" + QByteArray(40, 'q') + " b}", u"ab"_qs},
    {"a control word of a million letters", "{\\rtf1 a\\" + QByteArray(1000000, 'q') + " b}",
     u"ab"_qs},
    {"12-digit parameters",
     "{\\rtf1 \\fs999999999999 a\\li-999999999999 b\\uc999999999999 c\\u999999999999 d}",
     u"abc\uFFFD"_qs},
    {"12-digit font and colour numbers", "{\\rtf1 \\f999999999999 a\\cf999999999999 b}", u"ab"_qs},
    {"bad hex escape", "{\\rtf1 a\\'zzb\\'4x\\'}", u"azzbx"_qs},
    {"hex escape cut at the end", "{\\rtf1 a\\'4", u"a"_qs},
    {"NUL bytes", QByteArray("{\\rtf1 a\0b\\\0c\0}", 13), u"abc"_qs},
    {"lone trailing backslash", "{\\rtf1 abc\\", u"abc"_qs},
    {"unicode fallback cut by the end", "{\\rtf1 a\\uc5\\u8364", u"a€"_qs},
    {"field cut in its instruction", "{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"x", u"a"_qs},
    {"picture cut in its data", "{\\rtf1 a{\\pict\\pngblip 89504e47", u"a"_qs},
    {"font table left open", "{\\rtf1{\\fonttbl{\\f0 Ari", u""_qs},
    {"colour references beyond the table", "{\\rtf1{\\colortbl;}\\cf5\\cb-3 a}", u"a"_qs},
    {"only the prefix", "{\\rtf", u""_qs},
    {"star alone", "{\\rtf1 a{\\*}b\\*c}", u"abc"_qs},
};

class Hostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(Hostile, KeepsTheTextReadSoFar)
{
    EXPECT_EQ(readText(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Rtf, Hostile, ::testing::ValuesIn(hostileCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// A document using every kind of construct, cut after each of its bytes: whatever the cut,
// the text read is the text of the whole document up to there, but for the one token the cut
// went through.
TEST(Hostile, DocumentCutAnywhere)
{
    const QByteArray whole =
        R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fcharset128 Mincho;}})"
        R"({\colortbl;\red255\green0\blue0;}{\*\generator Writer;}{\info{\title T}})"
        "\\pard\\qc\\fs24 Can\\'e7\\'e3o {\\b negrito \\cf1 vermelho}\\par\r\n"
        R"({\f1 \'82\'a0}\u8364\'80\uc2\u8364\'80\'80x\uc1 {\upr{a}{\*\ud{\u231?}}}\par )"
        R"({\field{\*\fldinst HYPERLINK "http://a.example/"}{\fldrslt liga\'e7\'e3o}}\tab fim\line )"
        R"({\listtext\'b7\tab}item\par\trowd\cellx100\intbl a\cell b\cell\row )"
        R"({\pict\pngblip 0102}{\*\bkmkstart x}\bin3 {}zq\'7b\\\{\}\~end\par})";
    QTextDocument document;
    ASSERT_TRUE(readRtf(whole, document));
    const QString full = paragraphs(document);
    ASSERT_EQ(
        full,
        u"Canção negrito vermelho\nあ€€xç\nligação\tfim\u2028·\titem\na\tb\nq{\\{}\u00A0end\n"_qs);
    for (qsizetype n = 5; n < whole.size(); ++n) {
        ASSERT_TRUE(readRtf(whole.left(n), document));
        QString cut = paragraphs(document);
        cut.chop(1);
        EXPECT_TRUE(full.startsWith(cut)) << "cut at " << n << ": " << cut.toStdString();
    }
}

} // namespace
