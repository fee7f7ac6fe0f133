#pragma once

// Letters and digits of the ASCII range alone, whatever the locale: the syntax of RTF control
// words and of drive names knows no other.
namespace Ascii {

constexpr bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace Ascii
