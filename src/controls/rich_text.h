#pragma once

#include <QTextEdit>

// A rich-text control: a text editor whose content is loaded and saved as RTF. Its lines and
// files are its document's, as RichDocument gives them.
class RichText : public QTextEdit {
    Q_OBJECT

public:
    explicit RichText(QWidget* parent = nullptr);

    // Off: each paragraph is one line, however wide.
    void setWordWrap(bool on);

    // A paragraph at the end; an empty control gets it as its only line.
    void appendLine(const QString& text);
    int lineCount() const;
    // The text of line i without its end; empty for a line that does not exist. A line break
    // inside it reads as code 11, so that a line holding only breaks is blank.
    QString line(int i) const;
    // Removes line i with its end; nothing for a line that does not exist.
    void deleteLine(int i);

    // The whole content in our RTF rendering.
    QByteArray rtf() const;
    // Throws Error "Cannot create file <path>" when the file cannot be written, and leaves no
    // part of it behind.
    void saveRtf(const QString& path) const;
    // Replaces the content; data that does not begin as RTF is loaded as plain Windows-1252
    // text.
    void loadRtf(const QByteArray& data);
    // Throws Error "Failed to Load Stream" when the file cannot be read.
    void loadRtfFile(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    // The window has no menus: a right click or the menu key opens none.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Copies carry our RTF rendering of the selection beside the plain text.
    QMimeData* createMimeDataFromSelection() const override;
};

// Selects the whole of control and copies it with the control's own copy, in all its formats;
// leaves it with an empty selection at its start. Throws Error when the clipboard does not
// take it.
void copyWholeText(QTextEdit& control);
