#include "base/cp1252_qt.h"

#include "base/cp1252.h"

QString fromCp1252(std::string_view text)
{
    QString out(qsizetype(text.size()), Qt::Uninitialized);
    QChar* d = out.data();
    for (char c : text)
        *d++ = QChar(unicodeFromCp1252(c));
    return out;
}

std::string toCp1252(const QString& text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n
            && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            out += '?'; // one character outside the BMP: one "?"
            ++i;
            continue;
        }
        const int b = cp1252FromUnicode(u); // a lone surrogate is no character of the code page
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}
