#include "check/collection_scan.h"

#include "base/ascii.h"

#include <algorithm>
#include <charconv>

CollectionScan::CollectionScan(std::string_view rtf)
{
    const size_t n = rtf.size();
    lineStarts_.push_back(0);
    for (size_t i = 0; i < n; ++i)
        if (rtf[i] == '\n' || (rtf[i] == '\r' && (i + 1 == n || rtf[i + 1] != '\n')))
            lineStarts_.push_back(i + 1);

    // Braces count unless escaped ("\{", "\}"; "\\" is a backslash); "\binN" is followed by N
    // bytes of data, braces among them included.
    int depth = 0;
    size_t i = 0;
    while (i < n) {
        const char c = rtf[i];
        if (c == '[') {
            brackets_.push_back({i, depth});
            ++i;
        } else if (c == '{') {
            ++depth;
            ++i;
        } else if (c == '}') {
            --depth;
            ++i;
        } else if (c == '\\' && i + 1 < n && Ascii::isLetter(rtf[i + 1])) {
            size_t end = i + 1;
            while (end < n && Ascii::isLetter(rtf[end]))
                ++end;
            const std::string_view word = rtf.substr(i + 1, end - i - 1);
            const size_t numberStart = end;
            if (end < n && rtf[end] == '-')
                ++end;
            while (end < n && Ascii::isDigit(rtf[end]))
                ++end;
            const std::string_view number = rtf.substr(numberStart, end - numberStart);
            if (end < n && rtf[end] == ' ')
                ++end; // the delimiter belongs to the control word
            size_t data = 0;
            if (word == "bin"
                && std::from_chars(number.data(), number.data() + number.size(), data).ec
                       == std::errc()) {
                const size_t dataEnd = end + std::min(data, n - end);
                for (size_t j = end; j < dataEnd; ++j)
                    if (rtf[j] == '[')
                        brackets_.push_back({j, depth});
                end = dataEnd;
            }
            i = end;
        } else if (c == '\\' && i + 1 < n) {
            // A control symbol; "\[" still holds a raw "[" that the cut stops at.
            if (rtf[i + 1] == '[')
                brackets_.push_back({i + 1, depth});
            i += 2;
        } else {
            ++i;
        }
    }
}

int CollectionScan::lineAt(size_t position) const
{
    return int(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position)
               - lineStarts_.begin());
}
