#pragma once

#include "rtf/rtf_reader.h"

#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>
#include <string>

// The text collection of a title as the views get their texts: the program's own extraction on a
// document and a temporary file of the checker's own, in the user's private folder, so that a
// running program's file is never touched. Needs a QGuiApplication (for fonts).
class TitleTexts {
public:
    // collection: the collection's text as the program reads it. Throws Error when no private
    // folder can be had.
    explicit TitleTexts(std::string collection);

    const std::string& collection() const { return collection_; }
    const std::string& upper() const { return upper_; }

    // The upper-cased form of the marker of key that the program searches for: the control's
    // own writing of it, without the round trip through the temporary file that gives the same.
    std::string upperMarker(const QString& key);
    // Whether the section whose marker ends at markerEnd shows any text: the cut the program
    // makes, read as the view reads it, without the temporary file.
    bool showsText(size_t markerEnd);
    // What a view shows for the section of key, as plain text: empty for a key without one.
    QString shownText(const QString& key);
    // The same as the view's document holds it, formatting and all; valid until the next call.
    const QTextDocument& shownDocument(const QString& key);
    // What the reader broke of the last section read (by showsText or shownDocument), as too
    // long for the layout.
    const TextBreaks& shownBreaks() const { return breaks_; }

private:
    std::string collection_;
    std::string upper_;
    QTemporaryDir folder_;
    QString temporary_;
    // Stands in for the document of the program's LoadTexto.
    QTextDocument control_;
    // Stands in for the view that loads the extracted document.
    QTextDocument view_;
    TextBreaks breaks_;
};
