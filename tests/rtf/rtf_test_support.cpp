#include "tests/rtf/rtf_test_support.h"

#include "rtf/rtf_reader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

QString paragraphs(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines.join(u'\n');
}

QString readText(const QByteArray& rtf)
{
    QTextDocument document;
    EXPECT_TRUE(readRtf(rtf, document));
    return paragraphs(document);
}

QTextCharFormat formatOf(const QTextDocument& document, const QString& text)
{
    const QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor at(const_cast<QTextDocument*>(&document));
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

const std::vector<LoadedLines>& loadedLinesCases()
{
    static const std::vector<LoadedLines> cases = {
        {"{\\rtf1}", {}},
        {"{\\rtf1 \\par}", {""}},
        {"{\\rtf1 a}", {"a"}},
        {"{\\rtf1 a\\par}", {"a"}},
        {"{\\rtf1 a\\par\r\n\\par\r\n}", {"a", ""}},
        {"{\\rtf1 \\par\\par O rio\\par}", {"", "", "O rio"}},
        {"{\\rtf1 a\\par  \\par b}", {"a", " ", "b"}},
        // a line break inside a line reads as code 11
        {"{\\rtf1 \\line\\par a\\line b\\par}", {"\v", "a\vb"}},
        // not RTF: Windows-1252 text, one line per line
        {"Ol\xe1\r\nmundo\rfim\n", {u"Olá"_qs, "mundo", "fim"}},
        {"{\\rt", {"{\\rt"}},
        {"", {}},
    };
    return cases;
}
