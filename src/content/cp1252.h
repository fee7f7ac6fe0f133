#pragma once

#include <QString>
#include <string>
#include <string_view>

// Text in the content layer is Windows-1252 bytes, as in the data files; these are the only
// crossings to and from Unicode.
QString fromCp1252(std::string_view text);
// Characters the code page lacks become "?".
std::string toCp1252(const QString& text);

// The system's ANSI upper-casing for Windows-1252: a-z, à-þ except ÷, and š œ ž ÿ; the result
// has the length of the input, each byte the upper-case form of the byte at the same place.
char upperCp1252(char c);
std::string upperCp1252(std::string_view text);
