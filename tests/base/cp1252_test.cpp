#include "base/cp1252.h"

#include "tests/support/cp1252_text.h"
#include <gtest/gtest.h>

#include <string>

namespace {

// The upper-casing rule, written out byte by byte.
unsigned char expectedUpper(unsigned char b)
{
    if (b >= 'a' && b <= 'z')
        return b - 0x20;
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return b - 0x20;
    switch (b) {
    case 0x9A:
        return 0x8A; // š
    case 0x9C:
        return 0x8C; // œ
    case 0x9E:
        return 0x8E; // ž
    case 0xFF:
        return 0x9F; // ÿ
    default:
        return b;
    }
}

} // namespace

TEST(Cp1252, HighBlockMapsToTheWindowsCharacters)
{
    // 0x80-0x9F, with the five undefined bytes as the C1 controls of the same number.
    const char16_t expected[32] = {
        u'€',      u'\u0081', u'‚', u'ƒ', u'„', u'…',      u'†', u'‡',      // 80-87
        u'ˆ',      u'‰',      u'Š', u'‹', u'Œ', u'\u008D', u'Ž', u'\u008F', // 88-8F
        u'\u0090', u'‘',      u'’', u'“', u'”', u'•',      u'–', u'—',      // 90-97
        u'˜',      u'™',      u'š', u'›', u'œ', u'\u009D', u'ž', u'Ÿ',      // 98-9F
    };
    for (int b = 0x80; b <= 0x9F; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(unicodeFromCp1252(char(b)), expected[b - 0x80]);
    }
}

TEST(Cp1252, OtherBytesAreLatin1)
{
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80 && b <= 0x9F)
            continue;
        SCOPED_TRACE(b);
        EXPECT_EQ(unicodeFromCp1252(char(b)), char16_t(b));
    }
}

TEST(Cp1252, EveryByteRoundTrips)
{
    const std::u16string text = utf16FromCp1252(allBytes());
    ASSERT_EQ(text.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(text[size_t(b)], unicodeFromCp1252(char(b)));
        EXPECT_EQ(cp1252FromUnicode(text[size_t(b)]), b);
    }
}

TEST(Cp1252, CharactersTheCodePageLacks)
{
    for (const char32_t ch :
         {U'日', U'😀', U'\u0080', U'\u009F', U'Ω', U'\u0100', char32_t(0xD800)}) {
        SCOPED_TRACE(int(ch));
        EXPECT_EQ(cp1252FromUnicode(ch), -1);
    }
    EXPECT_EQ(cp1252FromUnicode(U'\u0081'), 0x81); // the undefined bytes round-trip
    EXPECT_EQ(cp1252FromUnicode(U'µ'), 0xB5);
    EXPECT_EQ(cp1252FromUnicode(U'€'), 0x80);
}

TEST(Cp1252, FiveBytesAreUndefined)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(definedInCp1252(char(b)), !undefined);
    }
}

TEST(Cp1252, EmptyText)
{
    EXPECT_TRUE(utf16FromCp1252("").empty());
    EXPECT_EQ(upperCp1252(std::string_view()), "");
}

TEST(Cp1252, UpperCasingOfAll256BytesFollowsTheRule)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(static_cast<unsigned char>(upperCp1252(char(b))), expectedUpper(static_cast<unsigned char>(b)));
    }
}

TEST(Cp1252, UpperCasingNamedCases)
{
    struct Case {
        const char* utf8;
        const char* upperUtf8;
    };
    const Case cases[] = {
        {"abcxyz", "ABCXYZ"},
        {"àáâãäåæç", "ÀÁÂÃÄÅÆÇ"},
        {"èéêëìíîï", "ÈÉÊËÌÍÎÏ"},
        {"ðñòóôõö", "ÐÑÒÓÔÕÖ"},
        {"øùúûüýþ", "ØÙÚÛÜÝÞ"},
        {"÷×", "÷×"},
        {"šœžÿ", "ŠŒŽŸ"},
        {"µß", "µß"},
        {"ƒ", "ƒ"},
        {"São Paulo", "SÃO PAULO"},
        {"€‚„…", "€‚„…"},
        {"[hino da independência]", "[HINO DA INDEPENDÊNCIA]"},
        {"ÀÉ123{}", "ÀÉ123{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::string in = cp1252FromUtf8(c.utf8);
        const std::string out = upperCp1252(in);
        EXPECT_EQ(out.size(), in.size());
        EXPECT_EQ(out, cp1252FromUtf8(c.upperUtf8));
    }
}

TEST(Cp1252, UpperCasingKeepsLengthAndPosition)
{
    const std::string bytes = allBytes() + std::string("\0tail", 5) + allBytes();
    const std::string upper = upperCp1252(bytes);
    ASSERT_EQ(upper.size(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(upper[i], upperCp1252(bytes[i])) << i;
}

TEST(Cp1252, UpperCasingIsIdempotent)
{
    const std::string once = upperCp1252(allBytes());
    EXPECT_EQ(upperCp1252(once), once);
}

TEST(Cp1252, EqualNoCase)
{
    EXPECT_TRUE(equalNoCaseCp1252("Bandeiras", "bandeiras"));
    EXPECT_TRUE(equalNoCaseCp1252("texto10", "TEXTO10"));
    EXPECT_TRUE(equalNoCaseCp1252(cp1252FromUtf8("São Paulo"), cp1252FromUtf8("SÃO PAULO")));
    EXPECT_TRUE(equalNoCaseCp1252("", ""));
    EXPECT_FALSE(equalNoCaseCp1252("figura1", "figura01"));
    EXPECT_FALSE(equalNoCaseCp1252("abc", "abcd"));
    EXPECT_FALSE(equalNoCaseCp1252("\xB5", "\xCC")); // µ is not Ì
}

TEST(Cp1252, FoldKeepsCharactersOutsideTheCodePage)
{
    EXPECT_EQ(foldCp1252(u"Imagens Históricas"), u"IMAGENS HISTÓRICAS");
    EXPECT_EQ(foldCp1252(u"ÿšœž"), u"ŸŠŒŽ");
    EXPECT_EQ(foldCp1252(u"日本ü"), u"日本Ü");
    EXPECT_EQ(foldCp1252(u"ω"), u"ω");
}
