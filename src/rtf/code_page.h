#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>

// Decodes text of one Windows code page (1252, 1250, 437, 932, ...) by its number: Windows-1252
// by the content layer's table, the others through Qt's converters; a number outside
// supportedCodePage, or a code page they do not know, decodes as Windows-1252.
class CodePageDecoder {
public:
    explicit CodePageDecoder(int codePage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    int codePage() const { return codePage_; }
    // Appends the characters of bytes to out; an incomplete double-byte character at the end
    // becomes U+FFFD, so each call stands alone.
    void decode(QByteArrayView bytes, QString& out);
    // The length of the longest start of bytes that surely ends at a character's end, so that
    // long text can be decoded a slice at a time; 0 when none does.
    qsizetype wholeCharacters(QByteArrayView bytes) const;

private:
    int codePage_;
    bool singleByte_ = true;
    std::array<char16_t, 256> table_{}; // single-byte pages: every byte's character
    struct Converter;
    std::unique_ptr<Converter> converter_; // double-byte pages
};

// codePage when it is one of the Windows code pages that documents name, else 1252: the code
// pages a document can ask for are a bounded set.
int supportedCodePage(int codePage);

// The code page of an RTF \fcharset number; 0 when the character set names none (the
// document's own code page then applies).
int codePageOfCharset(int charset);
