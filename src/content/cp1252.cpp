#include "cp1252.h"

// Stub: replaced by the real tables.
QString fromCp1252(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }
std::string toCp1252(const QString& text) { return text.toLatin1().toStdString(); }
char upperCp1252(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }
std::string upperCp1252(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upperCp1252(c);
    return out;
}
