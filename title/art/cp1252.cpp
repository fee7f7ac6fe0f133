#include "cp1252.h"

#include <array>

namespace Cp1252 {

namespace {

// Code points of bytes 0x80..0x9F; zero marks the five bytes the code page leaves unused.
constexpr std::array<char16_t, 32> high{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

std::optional<QByteArray> encode(const QString& text, QChar* unmappable)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        bool found = false;
        for (size_t i = 0; i < high.size() && !found; ++i) {
            if (high[i] == u && u != 0) {
                out.append(char(0x80 + i));
                found = true;
            }
        }
        if (!found) {
            if (unmappable)
                *unmappable = c;
            return std::nullopt;
        }
    }
    return out;
}

} // namespace Cp1252
