#include "base/cp1252.h"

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

char16_t unicodeFromCp1252(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0x80 && b <= 0x9F ? highBlock[b - 0x80] : char16_t(b);
}

int cp1252FromUnicode(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    for (int i = 0; i < 32; ++i)
        if (highBlock[i] == ch)
            return 0x80 + i;
    return -1;
}

bool definedInCp1252(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x80 || b > 0x9F || highBlock[b - 0x80] != b;
}

std::u16string utf16FromCp1252(std::string_view text)
{
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = unicodeFromCp1252(text[i]);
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

std::u16string foldCp1252(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& ch : out) {
        const int b = cp1252FromUnicode(ch);
        if (b >= 0)
            ch = unicodeFromCp1252(static_cast<char>(upperTable[b]));
    }
    return out;
}
