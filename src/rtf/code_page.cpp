#include "rtf/code_page.h"

#include "base/cp1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace {

bool isDoubleByte(int codePage)
{
    switch (codePage) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
    case 20932:
    case 51949:
    case 54936:
    case 65001:
        return true;
    default:
        return false;
    }
}

// Qt's (ICU's) name for a Windows code page number.
QStringDecoder makeDecoder(int codePage)
{
    const auto flags = QStringConverter::Flag::Stateless;
    switch (codePage) {
    case 10000:
        return QStringDecoder("macintosh", flags);
    case 65001:
        return QStringDecoder(QStringConverter::Utf8, flags);
    default:
        break;
    }
    const QByteArray number = QByteArray::number(codePage);
    for (const char* prefix : {"windows-", "cp", "IBM"}) {
        QStringDecoder decoder(QByteArray(prefix + number).constData(), flags);
        if (decoder.isValid())
            return decoder;
    }
    return QStringDecoder();
}

} // namespace

struct CodePageDecoder::Converter {
    QStringDecoder decoder;
};

int supportedCodePage(int codePage)
{
    // The Windows code pages that documents name; a list, so that a document naming thousands
    // of numbers asks the converters about none of them.
    static constexpr int pages[] = {
        437,   708,   720,   737,   775,   850,   852,   855,   857,   858,   860,   861,
        862,   863,   864,   865,   866,   869,   874,   932,   936,   949,   950,   1250,
        1251,  1252,  1253,  1254,  1255,  1256,  1257,  1258,  1361,  10000, 10004, 10005,
        10006, 10007, 10029, 10079, 10081, 20866, 20932, 21866, 28591, 28592, 28593, 28594,
        28595, 28596, 28597, 28598, 28599, 28603, 28605, 51949, 54936, 65001,
    };
    return std::find(std::begin(pages), std::end(pages), codePage) != std::end(pages) ? codePage
                                                                                      : 1252;
}

CodePageDecoder::CodePageDecoder(int requested) : codePage_(supportedCodePage(requested))
{
    const int codePage = codePage_;
    QStringDecoder decoder = codePage == 1252 ? QStringDecoder() : makeDecoder(codePage);
    if (!decoder.isValid()) {
        codePage_ = 1252;
        for (int b = 0; b < 256; ++b)
            table_[b] = unicodeFromCp1252(char(b));
        return;
    }
    singleByte_ = !isDoubleByte(codePage_);
    if (!singleByte_) {
        converter_ = std::make_unique<Converter>(Converter{std::move(decoder)});
        return;
    }
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString s = decoder.decode(QByteArrayView(&byte, 1));
        table_[b] = s.size() == 1 ? s.at(0).unicode() : char16_t(0xFFFD);
    }
}

CodePageDecoder::~CodePageDecoder() = default;

void CodePageDecoder::decode(QByteArrayView bytes, QString& out)
{
    if (bytes.isEmpty())
        return;
    if (singleByte_) {
        const qsizetype start = out.size();
        out.resize(start + bytes.size());
        QChar* p = out.data() + start;
        for (char b : bytes)
            *p++ = QChar(table_[static_cast<unsigned char>(b)]);
        return;
    }
    converter_->decoder.resetState();
    out += converter_->decoder.decode(bytes);
}

qsizetype CodePageDecoder::wholeCharacters(QByteArrayView bytes) const
{
    if (singleByte_)
        return bytes.size();
    // In every multi-byte page we decode, a byte below '0' is a character of its own, never
    // part of a longer one.
    for (qsizetype i = bytes.size(); i > 0; --i)
        if (static_cast<unsigned char>(bytes[i - 1]) < 0x30)
            return i;
    return 0;
}

int codePageOfCharset(int charset)
{
    static const std::unordered_map<int, int> pages = {
        {0, 1252},   {2, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
        {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
        {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 850},
    };
    const auto it = pages.find(charset);
    return it == pages.end() ? 0 : it->second;
}
