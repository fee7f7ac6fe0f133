#include "cp1252.h"

#include <array>

namespace {

// The block 0x80-0x9F, where Windows-1252 differs from Latin-1. The five undefined bytes map to
// the C1 control of the same number, as MultiByteToWideChar does, so every byte round-trips.
constexpr std::array<char16_t, 32> highBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr char16_t toUnicode(unsigned char b)
{
    return b >= 0x80 && b <= 0x9F ? highBlock[b - 0x80] : char16_t(b);
}

// The byte for a Unicode character, or -1 when the code page lacks it.
int toByte(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return int(u);
    for (int i = 0; i < 32; ++i)
        if (highBlock[i] == u)
            return 0x80 + i;
    return -1;
}

constexpr std::array<unsigned char, 256> makeUpperTable()
{
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<unsigned char>(b);
    for (int b = 'a'; b <= 'z'; ++b)
        t[b] = static_cast<unsigned char>(b - 0x20);
    for (int b = 0xE0; b <= 0xFE; ++b)
        if (b != 0xF7) // ÷ has no upper case; × (0xD7) sits where it would be
            t[b] = static_cast<unsigned char>(b - 0x20);
    t[0x9A] = 0x8A; // š Š
    t[0x9C] = 0x8C; // œ Œ
    t[0x9E] = 0x8E; // ž Ž
    t[0xFF] = 0x9F; // ÿ Ÿ
    return t;
}

constexpr std::array<unsigned char, 256> upperTable = makeUpperTable();

} // namespace

QString fromCp1252(std::string_view text)
{
    QString out(qsizetype(text.size()), Qt::Uninitialized);
    QChar* d = out.data();
    for (char c : text)
        *d++ = QChar(toUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string toCp1252(const QString& text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n
            && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            out += '?'; // one character outside the BMP: one "?"
            ++i;
            continue;
        }
        const int b = toByte(u); // a lone surrogate is no character of the code page either
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

char upperCp1252(char c)
{
    return static_cast<char>(upperTable[static_cast<unsigned char>(c)]);
}

std::string upperCp1252(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upperCp1252(c);
    return out;
}

bool equalNoCaseCp1252(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upperCp1252(a[i]) != upperCp1252(b[i]))
            return false;
    return true;
}

QString foldCp1252(const QString& text)
{
    QString out = text;
    for (QChar& ch : out) {
        const int b = toByte(ch.unicode());
        if (b >= 0)
            ch = QChar(toUnicode(upperTable[b]));
    }
    return out;
}
