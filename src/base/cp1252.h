#pragma once

#include <string>
#include <string_view>

// Text in the content layer is Windows-1252 bytes, as in the data files. These are its rules
// and its crossings to Unicode; the widgets' QString crossings build on them (cp1252_qt.h).
// Every byte maps to one character; the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to U+0081 and so on, as Windows' MultiByteToWideChar does.
char16_t unicodeFromCp1252(char byte);
// The byte for a Unicode character, or -1 when the code page lacks it.
int cp1252FromUnicode(char32_t ch);
// False for the five bytes the code page leaves undefined.
bool definedInCp1252(char byte);
std::u16string utf16FromCp1252(std::string_view text);

// The system's ANSI upper-casing for Windows-1252: a-z, à-þ except ÷, and š œ ž ÿ; the result
// has the length of the input, each byte the upper-case form of the byte at the same place.
char upperCp1252(char c);
std::string upperCp1252(std::string_view text);

// True when a and b are equal after upperCp1252: how the catalogue compares sections and keys.
bool equalNoCaseCp1252(std::string_view a, std::string_view b);

// The text with every character that Windows-1252 holds upper-cased by upperCp1252; any other
// character is kept. Two names compare without regard to case when their folds are equal.
std::u16string foldCp1252(std::u16string_view text);
