#pragma once

#include <QTextEdit>
#include <memory>

class SlicedLayout;

// A rich-text control: a text editor whose content is loaded and saved as RTF. Its lines and
// files are its document's, as RichDocument gives them.
class RichText : public QTextEdit {
    Q_OBJECT

public:
    explicit RichText(QWidget* parent = nullptr);
    ~RichText() override;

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

    // An empty document with the settings of the control's own (font, options, margins), for
    // building a content elsewhere, a worker included, that showDocument then shows.
    std::unique_ptr<QTextDocument> emptyDocument() const;
    // Shows document, which belongs to this thread, in place of the current one, from its start;
    // returns the one it replaces, which the caller may free on any thread. The control lays it
    // out in slices of a few milliseconds, the first screen at once, so that a long text never
    // holds the thread for long.
    std::unique_ptr<QTextDocument> showDocument(std::unique_ptr<QTextDocument> document);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The window has no menus: a right click or the menu key opens none.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Copies carry our RTF rendering of the selection beside the plain text.
    QMimeData* createMimeDataFromSelection() const override;

private:
    std::unique_ptr<SlicedLayout> slicedLayout_;
};

// Selects the whole of control and copies it with the control's own copy, in all its formats;
// leaves it with an empty selection at its start. Throws Error when the clipboard does not
// take it.
void copyWholeText(QTextEdit& control);
