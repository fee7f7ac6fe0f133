#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;
struct TextBreaks;

// A document as the rich-text control sees it, so that code without widgets (the section
// extraction, the checker) works on the same lines and files the control does. Its lines are its
// paragraphs; the document's last paragraph, when empty, is the end of the text and no line.
namespace RichDocument {

// A paragraph at the end; an empty document gets it as its only line.
void appendLine(QTextDocument& document, const QString& text);
int lineCount(const QTextDocument& document);
// The text of line i without its end; empty for a line that does not exist. A line break inside
// it reads as code 11, so that a line holding only breaks is blank.
QString line(const QTextDocument& document, int i);
// Removes line i with its end; nothing for a line that does not exist.
void deleteLine(QTextDocument& document, int i);
// Removes count lines from first on, as deleting line first count times would, in one edit of
// the document: a control showing it lays itself out once, not once per line.
void deleteLines(QTextDocument& document, int first, int count);

// Writes the document in our RTF rendering as the whole file (base/whole_file.h). Throws Error
// "Cannot create file <path>" when it cannot be written.
void saveRtf(const QTextDocument& document, const QString& path);
// The bytes of a file to load. Throws Error "Failed to Load Stream" when it cannot be read.
QByteArray readFile(const QString& path);
// Data that does not begin as RTF, as plain text: Windows-1252, one line per line of the data.
QString plainText(const QByteArray& data);
// plainText as a text shows it: its words and paragraphs too long for the layout broken as
// readRtf breaks them (a word with a line separator, a paragraph with a paragraph end), counted
// in breaks if given.
QString brokenPlainText(const QByteArray& data, TextBreaks* breaks = nullptr);
// Replaces the content: RTF, or plain text as brokenPlainText gives it. Either has its words
// and paragraphs too long for the layout broken as readRtf breaks them, counted in breaks if
// given.
void loadRtf(QTextDocument& document, const QByteArray& data, TextBreaks* breaks = nullptr);
// loadRtf on the file's bytes; throws as readFile does.
void loadRtfFile(QTextDocument& document, const QString& path, TextBreaks* breaks = nullptr);

} // namespace RichDocument
