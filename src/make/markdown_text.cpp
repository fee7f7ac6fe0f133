#include "make/markdown_text.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

#include <array>
#include <optional>

namespace MarkdownText {

namespace {

// The sizes of the headings of level 1 and 2, in points; deeper headings are bold at the text's
// size. One table for the way there and the way back.
constexpr std::array<qreal, 2> headingPoints{14, 12};

void parse(QTextDocument& document, const QString& markdown, bool html = true)
{
    QTextDocument::MarkdownFeatures features(QTextDocument::MarkdownDialectGitHub);
    if (!html)
        features |= QTextDocument::MarkdownNoHTML;
    document.setMarkdown(markdown, features);
}

enum class Kind { Picture, Html, Table, Rule, Bracket };

QString message(Kind kind)
{
    switch (kind) {
    case Kind::Picture:
        return QStringLiteral("a picture: the text collection holds no pictures");
    case Kind::Html:
        return QStringLiteral("raw HTML: the text collection cannot carry it");
    case Kind::Table:
        return QStringLiteral("a table: the views cannot show it");
    case Kind::Rule:
        return QStringLiteral("a horizontal rule: the views cannot show it");
    case Kind::Bracket:
        break;
    }
    return QStringLiteral("a square bracket: in the text collection it would end the section");
}

bool hasBracket(const QString& text)
{
    return text.contains(QLatin1Char('[')) || text.contains(QLatin1Char(']'));
}

// What the collection cannot carry of one piece of Markdown, each kind once.
std::vector<Kind> kindsIn(const QString& markdown)
{
    std::vector<Kind> kinds;
    auto add = [&](Kind kind) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(kind);
    };
    QTextDocument document;
    parse(document, markdown);
    if (!document.rootFrame()->childFrames().isEmpty())
        add(Kind::Table);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            add(Kind::Rule);
        if (hasBracket(block.text()))
            add(Kind::Bracket);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                add(Kind::Picture);
            if (hasBracket(format.anchorHref()))
                add(Kind::Bracket);
        }
    }
    // HTML read as HTML leaves other text than the same read as plain text.
    QTextDocument plain;
    parse(plain, markdown, false);
    if (plain.toPlainText() != document.toPlainText())
        add(Kind::Html);
    return kinds;
}

QTextCharFormat plainFormat()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    return f;
}

// What of a run's formatting the collection keeps.
QTextCharFormat runFormat(const QTextCharFormat& from, QTextCharFormat base)
{
    if (from.fontWeight() >= QFont::Bold)
        base.setFontWeight(QFont::Bold);
    if (from.fontItalic())
        base.setFontItalic(true);
    if (from.fontUnderline() && !from.isAnchor())
        base.setFontUnderline(true);
    if (from.fontStrikeOut())
        base.setFontStrikeOut(true);
    if (from.isAnchor()) {
        base.setAnchor(true);
        base.setAnchorHref(from.anchorHref());
    }
    return base;
}

// A list item's label, as the paragraph's first text.
QString listLabel(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return {};
    const QTextListFormat::Style style = list->format().style();
    if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare)
        return QStringLiteral("\u2022 ");
    return list->itemText(block) + QLatin1Char(' ');
}

struct Run {
    qsizetype start; // index of its first line
    qsizetype end;   // one past its last
    QString text;
};

// The runs of lines between blank lines: a Markdown paragraph never spans a blank line, so each
// can be read alone (Qt's reader makes a block of each line a hard break ends, which no other
// mark tells from a paragraph of its own).
std::vector<Run> runsOf(const QStringList& lines)
{
    std::vector<Run> runs;
    for (qsizetype start = 0; start < lines.size();) {
        if (lines[start].trimmed().isEmpty()) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < lines.size() && !lines[end].trimmed().isEmpty())
            ++end;
        runs.push_back({start, end, lines.mid(start, end - start).join(QLatin1Char('\n'))});
        start = end;
    }
    return runs;
}

QStringList linesOf(const QString& markdown)
{
    return QString(markdown).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
}

} // namespace

std::vector<LineProblem> problems(const QString& markdown)
{
    const QStringList lines = linesOf(markdown);
    std::vector<LineProblem> found;
    // Each run of lines alone, then each of its lines alone to find the one that shows it; a
    // construct that needs several lines is reported at the run's first.
    for (const auto& [start, end, run] : runsOf(lines)) {
        for (const Kind kind : kindsIn(run)) {
            qsizetype at = start;
            for (qsizetype i = start; i < end; ++i) {
                const std::vector<Kind> alone = kindsIn(lines[i]);
                if (std::find(alone.begin(), alone.end(), kind) != alone.end()) {
                    at = i;
                    break;
                }
            }
            found.push_back({int(at + 1), message(kind)});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const LineProblem& a, const LineProblem& b) { return a.line < b.line; });
    return found;
}

void appendSection(QTextDocument& collection, const QString& key, const QString& markdown)
{
    QTextCursor cursor(&collection);
    cursor.movePosition(QTextCursor::End);
    if (!collection.isEmpty())
        cursor.insertBlock(QTextBlockFormat(), plainFormat());
    // The marker stands alone in a plain paragraph, so the writer puts it at the top level.
    cursor.insertText(QLatin1Char('[') + key + QLatin1Char(']'), plainFormat());
    cursor.insertBlock(QTextBlockFormat(), plainFormat());

    for (const Run& run : runsOf(linesOf(markdown))) {
        QTextDocument source;
        parse(source, run.text);
        // Whether the paragraph written last goes on in the next block: a hard break's line.
        bool open = false;
        for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
            if (block.text().trimmed().isEmpty())
                continue;
            QTextCharFormat base = plainFormat();
            const int level = block.blockFormat().headingLevel();
            if (level > 0) {
                base.setFontWeight(QFont::Bold);
                if (size_t(level) <= headingPoints.size())
                    base.setFontPointSize(headingPoints[size_t(level - 1)]);
            }
            const bool plain = level == 0 && !block.textList();
            if (open && plain) {
                cursor.deletePreviousChar(); // the empty paragraph after it
                cursor.insertText(QString(QChar::LineSeparator), base);
            } else {
                cursor.insertBlock(QTextBlockFormat(), plainFormat());
                if (const QString label = listLabel(block); !label.isEmpty())
                    cursor.insertText(label, base);
            }
            for (auto it = block.begin(); !it.atEnd(); ++it)
                cursor.insertText(it.fragment().text(),
                                  runFormat(it.fragment().charFormat(), base));
            // An empty paragraph after each block, so that the text reads with air between them.
            cursor.insertBlock(QTextBlockFormat(), plainFormat());
            open = plain;
        }
    }
}

namespace {

// The heading level appendSection gave the paragraph: all of it bold at a heading's size.
int headingLevel(const QTextBlock& block)
{
    std::optional<qreal> points;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (it.fragment().text().trimmed().isEmpty())
            continue;
        if (format.fontWeight() < QFont::Bold || (points && *points != format.fontPointSize()))
            return 0;
        points = format.fontPointSize();
    }
    for (size_t i = 0; points && i < headingPoints.size(); ++i)
        if (qFuzzyCompare(*points, headingPoints[i]))
            return int(i + 1);
    return 0;
}

// Qt's Markdown writer wraps a paragraph at 80 columns and, at a wrap, can drop the marker that
// closes a run; it also writes a line break inside a paragraph as a plain line end, which reads
// back as a space. So each run passes through it alone, where it neither wraps nor breaks, and
// the paragraph is joined here, with a hard break ("\" at a line's end) for each line break.
QString runMarkdown(const QString& text, const QTextCharFormat& format)
{
    QTextDocument document;
    QTextCursor(&document).insertText(text, format);
    QString markdown = document.toMarkdown(QTextDocument::MarkdownDialectGitHub);
    while (markdown.endsWith(u'\n'))
        markdown.chop(1);
    return markdown;
}

QString paragraphMarkdown(const QTextBlock& block)
{
    QString markdown;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = runFormat(it.fragment().charFormat(), QTextCharFormat());
        const QStringList lines = it.fragment().text().split(QChar::LineSeparator);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                markdown += QStringLiteral("\\\n");
            // Blanks stay outside the markers, where Markdown lets a run open and close.
            const QString& line = lines[i];
            qsizetype from = 0, to = line.size();
            while (from < to && line[from].isSpace())
                ++from;
            while (to > from && line[to - 1].isSpace())
                --to;
            markdown += line.left(from);
            if (to > from)
                markdown += runMarkdown(line.mid(from, to - from), format);
            markdown += line.mid(to);
        }
    }
    return markdown;
}

} // namespace

QString fromSection(const QTextDocument& shown)
{
    QStringList paragraphs;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed().isEmpty())
            continue;
        const int level = headingLevel(block);
        if (level > 0) {
            QTextDocument heading;
            QTextCursor cursor(&heading);
            QTextBlockFormat format;
            format.setHeadingLevel(level);
            cursor.setBlockFormat(format);
            cursor.insertText(block.text().trimmed());
            QString markdown = heading.toMarkdown(QTextDocument::MarkdownDialectGitHub);
            while (markdown.endsWith(u'\n'))
                markdown.chop(1);
            paragraphs << markdown;
        } else {
            paragraphs << paragraphMarkdown(block);
        }
    }
    return paragraphs.join(QStringLiteral("\n\n")) + u'\n';
}

} // namespace MarkdownText
