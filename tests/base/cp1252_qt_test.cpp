#include "base/cp1252_qt.h"

#include "base/cp1252.h"
#include "tests/support/cp1252_text.h"
#include "content/path_qt.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

TEST(Cp1252Qt, EveryByteCrossesAsTheCodePageSays)
{
    const std::string bytes = allBytes();
    const QString text = fromCp1252(bytes);
    EXPECT_EQ(text, QString::fromStdU16String(utf16FromCp1252(bytes)));
    EXPECT_EQ(toCp1252(text), bytes);
}

TEST(Cp1252Qt, PortugueseTextRoundTrips)
{
    const QString text = QStringLiteral("Conheça o Brasil — Documentos Históricos: São Paulo, "
                                        "Ilustrações, “aspas” e ‘apóstrofos’, 10 €");
    const std::string bytes = toCp1252(text);
    EXPECT_EQ(bytes.size(), size_t(text.size()));
    EXPECT_EQ(fromCp1252(bytes), text);
    EXPECT_EQ(bytes.substr(0, 8), std::string("Conhe\xE7"
                                              "a "));
}

TEST(Cp1252Qt, UnmappableCharactersBecomeQuestionMarks)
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

TEST(Cp1252Qt, NulBytesAreKept)
{
    const std::string bytes("a\0b", 3);
    const QString text = fromCp1252(bytes);
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text.at(1).unicode(), 0);
    EXPECT_EQ(toCp1252(text), bytes);
}

TEST(Cp1252Qt, EmptyText)
{
    EXPECT_TRUE(fromCp1252("").isEmpty());
    EXPECT_EQ(toCp1252(QString()), "");
}

TEST(Cp1252Qt, UpperCasingAgreesWithUnicodeWhereTheCodePageHoldsTheUpperCase)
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

TEST(PathQt, FileNamesCrossBothWays)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Ilustrações 日本.jpg"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::filesystem::path path = filesystemPath(name);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(qtPath(path), name);
}
