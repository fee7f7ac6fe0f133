#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QPointer>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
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

    // An empty document with the settings of the control's own (font, options, margins) and no
    // page, so that it lays nothing out, for building a content elsewhere, a worker included,
    // that showDocument then shows.
    std::unique_ptr<QTextDocument> emptyDocument() const;
    // Shows document, which belongs to this thread, in place of the current one, from its start;
    // returns the one it replaces, which the caller may free on any thread. The control lays it
    // out in slices of a few milliseconds, the first screen at once, so that a long text never
    // holds the thread for long.
    // source, when given, is the RTF document was read from.
    std::unique_ptr<QTextDocument> showDocument(std::unique_ptr<QTextDocument> document,
                                                const QByteArray& source = {});

    // A new content built on another thread: beginFill gives the document to build (the
    // control's own while the control is hidden, which then lays nothing out until it shows, and
    // which the control leaves alone; else a new one with its settings), which that thread takes
    // with adopt and hands back with giveBack; endFill shows it from its start, whatever the
    // building left in it, or, given up, frees a new one and leaves the control as it was.
    // keep, on the building thread once the content is built, has the control keep a copy of
    // it, which belongs to no thread, for contentBuilder to build from while the content is
    // unchanged: for a content that no RTF reads back exactly.
    class Fill {
    public:
        QTextDocument& document() { return *document_; }
        void adopt();
        void keep();
        void giveBack();

    private:
        friend class RichText;
        QTextDocument* document_ = nullptr;
        QObject* parent_ = nullptr; // of the control's own document, none for a new one
        QThread* home_ = nullptr;
        std::shared_ptr<QTextDocument> kept_;
    };
    Fill beginFill();
    void endFill(Fill& fill, const QByteArray& source = {});
    void abandonFill(Fill& fill);

    // Makes a document of the control's whole content, with its settings, on the thread that
    // calls it, once. While the control shows unchanged what it loaded, the document is read
    // again from its RTF there, or copied there from the copy its fill kept; otherwise it is a
    // copy made now, on this thread.
    using ContentBuilder = std::function<std::unique_ptr<QTextDocument>()>;
    ContentBuilder contentBuilder() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A copy by key makes its formats on a busy job's worker, as copyWholeText does. A key that
    // needs the rest of a long text laid out at once waits, with those after it, until the
    // slices have laid it out.
    void keyPressEvent(QKeyEvent* event) override;
    // The window has no menus: a right click or the menu key opens none.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Copies carry our RTF rendering of the selection beside the plain text. Qt asks for them on
    // every change of a selection, for the primary selection: while the control shows what it
    // loaded, unchanged, they are a RichTextSelection, which makes nothing until asked.
    QMimeData* createMimeDataFromSelection() const override;

private:
    friend class RichTextSelection;
    // Whether the control shows unchanged what it loaded last, which contentBuilder then builds
    // again at no cost to this thread.
    bool showsWhatItLoaded() const;
    // The settings emptyDocument gives, apart from any document, for any thread.
    struct Look;
    Look look() const;
    static std::unique_ptr<QTextDocument> emptyDocument(const Look& look);
    // Whether the control is hidden; its document then has no page and lays nothing out.
    bool laysNothingOut();
    // Gives a document with no page its page and lays its first screen out, as a new width does.
    void givePage();
    bool longFirstScreen() const;
    // Whether the key waits for the layout, kept with those before it; typeHeldKeys types them.
    bool holdsKey(QKeyEvent* event);
    void typeHeldKeys();
    // What was loaded last, as long as the control still shows it unchanged: the RTF it was
    // read from, or the copy its fill kept.
    void remember(const QByteArray& source, std::shared_ptr<QTextDocument> kept = {});

    std::unique_ptr<SlicedLayout> slicedLayout_;
    std::vector<std::unique_ptr<QKeyEvent>> heldKeys_;
    bool givingPage_ = false;
    QByteArray source_;
    std::shared_ptr<QTextDocument> kept_;
    const QTextDocument* sourceDocument_ = nullptr;
    int sourceRevision_ = -1;
};

// The formats of the control's own copy of a selection, listed at once and each made only when
// asked: a short selection's from what the control shows; a long one's, or any once the control
// shows something else or is gone, on a busy job's worker from a document of what it showed.
// Made of a content the control loaded, it gives what that content held however the control
// changes; of an edited one, it makes every format at once.
class RichTextSelection : public QMimeData {
    Q_OBJECT

public:
    RichTextSelection(const RichText& control, int start, int end);
    QStringList formats() const override;
    // The formats made so far, in the order they were first asked for.
    QStringList made() const { return made_; }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    QByteArray make(const QString& format) const;

    QPointer<const RichText> control_;
    QPointer<QTextDocument> document_;
    RichText::ContentBuilder content_;
    int start_;
    int end_;
    bool changed_ = false;
    mutable QStringList made_;
    mutable QList<QByteArray> bytes_;
};

// Copies the whole of control in all the formats of the control's own copy, byte for byte, and
// leaves it with an empty selection at its start; the formats are made on a worker. Throws Error
// when the clipboard does not take it.
void copyWholeText(RichText& control);
