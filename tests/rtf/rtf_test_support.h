#pragma once

#include <QByteArray>
#include <QString>
#include <QTextDocument>
#include <QTextFormat>

// The paragraphs of a document, each ended by "\n" but the last, as the reader builds them.
QString paragraphs(const QTextDocument& document);
// A document read from RTF; fails the test when the data is not taken as RTF.
QString readText(const QByteArray& rtf);
// The character format at the first occurrence of text in the document.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text);
