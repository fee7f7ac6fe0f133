#pragma once

#include <QString>
#include <string>
#include <string_view>

// The widget boundary: Windows-1252 text of the content layer to and from QString.
QString fromCp1252(std::string_view text);
// Characters the code page lacks become "?", one per character (also outside the BMP).
std::string toCp1252(const QString& text);
