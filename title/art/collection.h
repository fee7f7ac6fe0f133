#pragma once

#include <QString>
#include <QTextDocument>

#include <vector>

// The text collection of the sample title: every long text as one document, each section
// opened by its marker "[key]" in a paragraph of its own.
namespace Collection {

struct Section {
    QString key;
    QString markup; // the source text, see appendMarkup
};

// Adds the source text to the end of the document. Paragraphs are separated by blank lines,
// and the lines of one paragraph are joined, except after a line that ends in a backslash,
// which keeps its line break; a paragraph starting with "# " is a heading,
// with "## " a subheading; **words** are bold and *words* italic.
void appendMarkup(QTextDocument& document, const QString& markup);

// The whole collection; false with a message in error when a section's text would break the
// cut (a "[" or "]" in it, an unclosed mark).
bool build(const std::vector<Section>& sections, QTextDocument& document, QString& error);

} // namespace Collection
