#pragma once

#include <string>
#include <string_view>

// Windows-1252 bytes of a text written in UTF-8 in a test; characters the code page lacks
// become "?".
std::string cp1252FromUtf8(std::string_view utf8);

// Every byte from 0 to 255, in order: each character of the code page once.
std::string allBytes();
