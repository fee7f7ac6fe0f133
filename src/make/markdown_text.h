#pragma once

#include <QString>
#include <vector>

class QTextDocument;

// The texts of a title source are Markdown, read with Qt's own Markdown reader; the text
// collection holds each as a section in the form the views show: a paragraph per block with
// an empty paragraph after it, headings in bold at a larger size, bold and italic runs, list
// items as paragraphs led by their label, links with their targets.
namespace MarkdownText {

struct LineProblem {
    int line = 0; // from 1; 0 when no line of its own shows it
    QString message;
};

// What of the text the collection cannot carry (pictures, raw HTML, tables, rules, a square
// bracket, which would end the section), each with the line where it stands.
std::vector<LineProblem> problems(const QString& markdown);

// Appends the section of key to the end of collection: its marker "[key]" in a plain paragraph
// of its own, then the text.
void appendSection(QTextDocument& collection, const QString& key, const QString& markdown);

// A section as a view shows it (the document the view loads), back as Markdown: headings where
// appendSection made them, the empty paragraphs between blocks left out.
QString fromSection(const QTextDocument& shown);

} // namespace MarkdownText
