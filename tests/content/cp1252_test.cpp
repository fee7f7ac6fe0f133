#include "cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string allBytes()
{
    std::string s(256, '\0');
    for (int b = 0; b < 256; ++b)
        s[size_t(b)] = char(b);
    return s;
}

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
        const QString s = fromCp1252(std::string(1, char(b)));
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s.at(0).unicode(), expected[b - 0x80]);
    }
}

TEST(Cp1252, OtherBytesAreLatin1)
{
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80 && b <= 0x9F)
            continue;
        SCOPED_TRACE(b);
        const QString s = fromCp1252(std::string(1, char(b)));
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s.at(0).unicode(), char16_t(b));
    }
}

TEST(Cp1252, EveryByteRoundTrips)
{
    const std::string bytes = allBytes();
    const QString text = fromCp1252(bytes);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), bytes);
}

TEST(Cp1252, PortugueseTextRoundTrips)
{
    const QString text = QStringLiteral("Conheça o Brasil — Documentos Históricos: São Paulo, "
                                        "Ilustrações, “aspas” e ‘apóstrofos’, 10 €");
    const std::string bytes = toCp1252(text);
    EXPECT_EQ(bytes.size(), size_t(text.size()));
    EXPECT_EQ(fromCp1252(bytes), text);
    EXPECT_EQ(bytes.substr(0, 8), std::string("Conhe\xE7"
                                              "a "));
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks)
{
    struct Case {
        QString text;
        std::string bytes;
    };
    const Case cases[] = {
        {QStringLiteral("日本"), "??"},
        {QStringLiteral("a😀b"), "a?b"},       // one character outside the BMP: one "?"
        {QString(QChar(0xD800)) + 'x', "?x"}, // a lone surrogate
        {QString(QChar(0x0080)), "?"},        // C1 controls the code page lacks
        {QString(QChar(0x009F)), "?"},
        {QString(QChar(0x0081)), "\x81"}, // the undefined bytes round-trip
        {QString(QChar(0x009D)), "\x9D"},
        {QStringLiteral("Ωμ"), "??"},
        {QStringLiteral("µ"), "\xB5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(toCp1252(c.text), c.bytes);
    }
}

TEST(Cp1252, NulBytesAreKept)
{
    const std::string bytes("a\0b", 3);
    const QString text = fromCp1252(bytes);
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text.at(1).unicode(), 0);
    EXPECT_EQ(toCp1252(text), bytes);
}

TEST(Cp1252, EmptyText)
{
    EXPECT_TRUE(fromCp1252("").isEmpty());
    EXPECT_EQ(toCp1252(QString()), "");
    EXPECT_EQ(upperCp1252(std::string_view()), "");
}

TEST(Cp1252, UpperCasingOfAll256BytesFollowsTheRule)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(static_cast<unsigned char>(upperCp1252(char(b))), expectedUpper(b));
    }
}

TEST(Cp1252, UpperCasingAgreesWithUnicodeWhereTheCodePageHoldsTheUpperCase)
{
    // An independent view of the same table: a byte upper-cases to the Unicode upper case of
    // its character when that is one character of the code page (µ, ß, ƒ and ÷ have none).
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const QChar ch = fromCp1252(std::string(1, char(b))).at(0);
        const QString upper = QString(ch).toUpper();
        std::string expected(1, char(b));
        if (upper.size() == 1 && upper != QString(ch)) {
            const std::string back = toCp1252(upper);
            if (back != "?")
                expected = back;
        }
        EXPECT_EQ(std::string(1, upperCp1252(char(b))), expected);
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
        const std::string in = toCp1252(QString::fromUtf8(c.utf8));
        const std::string out = upperCp1252(in);
        EXPECT_EQ(out.size(), in.size());
        EXPECT_EQ(fromCp1252(out), QString::fromUtf8(c.upperUtf8));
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
    EXPECT_TRUE(equalNoCaseCp1252(toCp1252(QStringLiteral("São Paulo")),
                                  toCp1252(QStringLiteral("SÃO PAULO"))));
    EXPECT_TRUE(equalNoCaseCp1252("", ""));
    EXPECT_FALSE(equalNoCaseCp1252("figura1", "figura01"));
    EXPECT_FALSE(equalNoCaseCp1252("abc", "abcd"));
    EXPECT_FALSE(equalNoCaseCp1252("\xB5", "\xCC")); // µ is not Ì
}

TEST(Cp1252, FoldKeepsCharactersOutsideTheCodePage)
{
    EXPECT_EQ(foldCp1252(QStringLiteral("Imagens Históricas")),
              QStringLiteral("IMAGENS HISTÓRICAS"));
    EXPECT_EQ(foldCp1252(QStringLiteral("ÿšœž")), QStringLiteral("ŸŠŒŽ"));
    EXPECT_EQ(foldCp1252(QStringLiteral("日本ü")), QStringLiteral("日本Ü"));
    EXPECT_EQ(foldCp1252(QStringLiteral("ω")), QStringLiteral("ω"));
}
