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
