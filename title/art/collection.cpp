#include "title/art/collection.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

namespace Collection {

namespace {

QTextCharFormat plainFormat()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    return f;
}

void newParagraph(QTextCursor& cursor, bool& first)
{
    if (!first)
        cursor.insertBlock(QTextBlockFormat(), plainFormat());
    first = false;
}

// One paragraph's text with its bold and italic runs.
void insertRuns(QTextCursor& cursor, const QString& text, QTextCharFormat base)
{
    bool bold = false, italic = false;
    QString run;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        QTextCharFormat f = base;
        if (bold)
            f.setFontWeight(QFont::Bold);
        if (italic)
            f.setFontItalic(true);
        cursor.insertText(run, f);
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.mid(i, 2) == QLatin1String("**")) {
            flush();
            bold = !bold;
            ++i;
        } else if (text[i] == QLatin1Char('*')) {
            flush();
            italic = !italic;
        } else {
            run += text[i];
        }
    }
    flush();
}

} // namespace

void appendMarkup(QTextDocument& document, const QString& markup)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    bool first = document.isEmpty();
    const QStringList paragraphs = QString(markup)
                                       .remove(QLatin1Char('\r'))
                                       .split(QRegularExpression(QStringLiteral("\n\\s*\n")));
    // A line ending in a backslash keeps its break (a verse of a poem), as in Markdown.
    const QRegularExpression hardBreak(QStringLiteral("\\\\[ \\t]*(\n|$)"));
    for (const QString& raw : paragraphs) {
        QStringList lines = raw.split(hardBreak);
        for (QString& line : lines)
            line = line.simplified();
        lines.removeAll(QString());
        QString text = lines.join(QChar(QChar::LineSeparator));
        if (text.isEmpty())
            continue;
        QTextCharFormat base = plainFormat();
        if (text.startsWith(QLatin1String("## "))) {
            text = text.mid(3);
            base.setFontWeight(QFont::Bold);
            base.setFontPointSize(12);
        } else if (text.startsWith(QLatin1String("# "))) {
            text = text.mid(2);
            base.setFontWeight(QFont::Bold);
            base.setFontPointSize(14);
        }
        newParagraph(cursor, first);
        insertRuns(cursor, text, base);
        // A blank paragraph after each, so the text reads with air between its paragraphs.
        newParagraph(cursor, first);
    }
}

bool build(const std::vector<Section>& sections, QTextDocument& document, QString& error)
{
    document.clear();
    QTextCursor cursor(&document);
    for (const Section& section : sections) {
        for (const QString& text : {section.key, section.markup}) {
            if (text.contains(QLatin1Char('[')) || text.contains(QLatin1Char(']'))) {
                error = QStringLiteral("section %1 holds a square bracket, which would cut it")
                            .arg(section.key);
                return false;
            }
        }
        if (section.markup.count(QLatin1String("**")) % 2 != 0
            || QString(section.markup).remove(QLatin1String("**")).count(QLatin1Char('*')) % 2
                   != 0) {
            error = QStringLiteral("section %1 leaves a bold or italic mark open").arg(section.key);
            return false;
        }
        cursor.movePosition(QTextCursor::End);
        if (!document.isEmpty())
            cursor.insertBlock(QTextBlockFormat(), plainFormat());
        // The marker stands alone in a plain paragraph, so the writer puts it at the top level.
        cursor.insertText(QLatin1Char('[') + section.key + QLatin1Char(']'), plainFormat());
        cursor.insertBlock(QTextBlockFormat(), plainFormat());
        appendMarkup(document, section.markup);
    }
    return true;
}

} // namespace Collection
