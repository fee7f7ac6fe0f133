#include "tests/support/cp1252_text.h"

#include "base/cp1252.h"

std::string cp1252FromUtf8(std::string_view utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t ch = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + size_t(k) < utf8.size(); ++k)
            ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + size_t(k)]) & 0x3F);
        i += size_t(length);
        const int b = cp1252FromUnicode(ch);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string allBytes()
{
    std::string s(256, '\0');
    for (int b = 0; b < 256; ++b)
        s[size_t(b)] = char(b);
    return s;
}
