#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QTextFormat>

#include <vector>

// The paragraphs of a document, each ended by "\n" but the last, as the reader builds them.
QString paragraphs(const QTextDocument& document);
// A document read from RTF; fails the test when the data is not taken as RTF.
QString readText(const QByteArray& rtf);
// The character format at the first occurrence of text in the document.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text);

// Files as loaded and the lines they give, without an empty last one: the document and the
// rich-text control that loads through it are held to the same table.
struct LoadedLines {
    QByteArray data;
    QStringList lines;
};
const std::vector<LoadedLines>& loadedLinesCases();
