#include "controls/rich_text.h"

#include "base/error.h"
#include "controls/busy_work.h"
#include "media/clipboard_copy.h"
#include "rtf/rich_document.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

// Qt lays a whole new document out lazily, from a timer, in steps that double up to 200,000
// characters: a step of a long or richly formatted text holds the thread for a large part of
// a second. Instead, while a new document is laid out, the layout's own timer is held back and
// the document is laid out from here, paragraph by paragraph, for a few milliseconds at a time;
// what the control asks of the layout meanwhile (the screen it paints, the place of its caret)
// the layout still does at once.
class SlicedLayout : public QObject {
public:
    explicit SlicedLayout(QTextEdit& control) : control_(control)
    {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { step(); });
    }

    void start()
    {
        stop();
        layout_ = control_.document()->documentLayout();
        layout_->installEventFilter(this);
        position_ = 0;
        timer_.start();
    }

    void stop()
    {
        timer_.stop();
        if (layout_)
            layout_->removeEventFilter(this);
        layout_ = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the layout's lazy steps come by timer while the layout is sliced from here; the
        // timer that reports the finished size starts once the last paragraph is laid out, when
        // this filter has gone.
        return watched == layout_ && event->type() == QEvent::Timer;
    }

private:
    static constexpr int sliceMilliseconds = 8;

    void step()
    {
        const QTextDocument* document = control_.document();
        if (!layout_ || layout_ != document->documentLayout()) { // another document since
            stop();
            return;
        }
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < sliceMilliseconds) {
            const QTextBlock block = document->findBlock(position_);
            if (!block.isValid()) {
                stop();
                return;
            }
            // The layout makes sure of every paragraph up to this one's end.
            layout_->blockBoundingRect(block);
            if (block == document->lastBlock()) {
                stop();
                return;
            }
            position_ = block.position() + block.length();
        }
    }

    QTextEdit& control_;
    QPointer<QAbstractTextDocumentLayout> layout_;
    int position_ = 0;
    QTimer timer_;
};

RichText::RichText(QWidget* parent)
    : QTextEdit(parent), slicedLayout_(std::make_unique<SlicedLayout>(*this))
{
    setAcceptRichText(true);
}

RichText::~RichText() = default;

void RichText::changeEvent(QEvent* event)
{
    // Qt's read-only editor takes no keys; a read-only view is still moved through with the
    // arrows, the page keys and Ctrl+Home/End, its caret marking the place.
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    QTextEdit::changeEvent(event);
    // A new font lays the whole text out again.
    if (event->type() == QEvent::FontChange)
        slicedLayout_->start();
}

void RichText::resizeEvent(QResizeEvent* event)
{
    // So does a new width.
    QTextEdit::resizeEvent(event);
    slicedLayout_->start();
}

void RichText::setWordWrap(bool on)
{
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void RichText::appendLine(const QString& text)
{
    RichDocument::appendLine(*document(), text);
}

int RichText::lineCount() const
{
    return RichDocument::lineCount(*document());
}

QString RichText::line(int i) const
{
    return RichDocument::line(*document(), i);
}

void RichText::deleteLine(int i)
{
    RichDocument::deleteLine(*document(), i);
}

QByteArray RichText::rtf() const
{
    return writeRtf(*document());
}

void RichText::saveRtf(const QString& path) const
{
    RichDocument::saveRtf(*document(), path);
}

void RichText::loadRtf(const QByteArray& data)
{
    if (document()->pageSize().isNull()) {
        // A control never shown has no page yet and lays nothing out: the text goes straight in.
        if (readRtf(data, *document())) {
            moveCursor(QTextCursor::Start);
            remember(data);
            return;
        }
    } else {
        // Otherwise it would lay the text out again after every paragraph: it is built apart.
        std::unique_ptr<QTextDocument> text = emptyDocument();
        if (readRtf(data, *text)) {
            showDocument(std::move(text), data);
            return;
        }
    }
    // The control's own plain text keeps its current character format; its over-long words and
    // paragraphs are broken as the document's plain-text load breaks them.
    setPlainText(RichDocument::brokenPlainText(data));
}

struct RichText::Look {
    QFont font;
    QTextOption option;
    QString styleSheet;
    Qt::CursorMoveStyle cursorMoveStyle;
    qreal margin;
    qreal indentWidth;
    bool designMetrics;
    bool undoRedo;
};

RichText::Look RichText::look() const
{
    const QTextDocument& own = *document();
    return {own.defaultFont(),       own.defaultTextOption(),
            own.defaultStyleSheet(), own.defaultCursorMoveStyle(),
            own.documentMargin(),    own.indentWidth(),
            own.useDesignMetrics(),  own.isUndoRedoEnabled()};
}

std::unique_ptr<QTextDocument> RichText::emptyDocument(const Look& look)
{
    auto text = std::make_unique<QTextDocument>();
    text->setDefaultFont(look.font);
    text->setDefaultTextOption(look.option);
    text->setDefaultStyleSheet(look.styleSheet);
    text->setDefaultCursorMoveStyle(look.cursorMoveStyle);
    text->setDocumentMargin(look.margin);
    text->setIndentWidth(look.indentWidth);
    text->setUseDesignMetrics(look.designMetrics);
    text->setUndoRedoEnabled(look.undoRedo);
    return text;
}

std::unique_ptr<QTextDocument> RichText::emptyDocument() const
{
    return emptyDocument(look());
}

void RichText::remember(const QByteArray& source, std::shared_ptr<QTextDocument> kept)
{
    source_ = source;
    kept_ = std::move(kept);
    sourceDocument_ = source.isEmpty() && !kept_ ? nullptr : document();
    sourceRevision_ = document()->revision();
}

RichText::Fill RichText::beginFill()
{
    Fill fill;
    fill.home_ = thread();
    if (document()->pageSize().isNull()) {
        // Built in place as loadRtf builds a text in a control never shown: it lays nothing out.
        // The control hears nothing of it until it is done.
        fill.document_ = document();
        fill.parent_ = document()->parent();
        document()->blockSignals(true);
        document()->setParent(nullptr);
    } else {
        fill.document_ = emptyDocument().release();
    }
    fill.document_->moveToThread(nullptr);
    return fill;
}

void RichText::Fill::adopt()
{
    document_->moveToThread(QThread::currentThread());
}

void RichText::Fill::keep()
{
    // The copy has no layout of its own: nothing of it is laid out as it is read.
    kept_.reset(document_->clone());
    kept_->moveToThread(nullptr);
}

void RichText::Fill::giveBack()
{
    document_->moveToThread(home_);
}

void RichText::endFill(Fill& fill, const QByteArray& source)
{
    if (!fill.document_->thread()) // never taken
        fill.document_->moveToThread(fill.home_);
    if (!fill.parent_) {
        showDocument(std::unique_ptr<QTextDocument>(std::exchange(fill.document_, nullptr)),
                     source);
    } else {
        fill.document_->setParent(fill.parent_);
        fill.document_->blockSignals(false);
        fill.document_ = nullptr;
        moveCursor(QTextCursor::Start);
    }
    remember(source, std::move(fill.kept_));
}

void RichText::abandonFill(Fill& fill)
{
    if (fill.parent_) { // what the building left in the control's own document stays, as loadRtf
        endFill(fill);
        return;
    }
    if (!fill.document_->thread())
        fill.document_->moveToThread(fill.home_);
    delete std::exchange(fill.document_, nullptr);
}

RichText::ContentBuilder RichText::contentBuilder() const
{
    // An edit shows in the revision only while the document keeps its undo steps.
    if (sourceDocument_ == document() && document()->isUndoRedoEnabled()
        && sourceRevision_ == document()->revision()) {
        if (kept_) {
            // Never touched by the control: the caller's thread takes it for the time of the
            // copy. One job runs at a time, so no other thread has it meanwhile.
            return [kept = kept_] {
                kept->moveToThread(QThread::currentThread());
                const auto away = qScopeGuard([&] { kept->moveToThread(nullptr); });
                return std::unique_ptr<QTextDocument>(kept->clone());
            };
        }
        // Read as the control read it: the same document, its pictures shared with the shown
        // one.
        return [look = look(), source = source_] {
            std::unique_ptr<QTextDocument> text = emptyDocument(look);
            readRtf(source, *text);
            return text;
        };
    }
    // A copy belongs to no thread until the builder takes it, whole: it is called once.
    auto copy = std::make_shared<std::unique_ptr<QTextDocument>>(document()->clone());
    (*copy)->moveToThread(nullptr);
    return [copy] {
        std::unique_ptr<QTextDocument> text = std::move(*copy);
        text->moveToThread(QThread::currentThread());
        return text;
    };
}

std::unique_ptr<QTextDocument> RichText::showDocument(std::unique_ptr<QTextDocument> text,
                                                      const QByteArray& source)
{
    slicedLayout_->stop();
    // Taken back from the control first, which would free one it made itself.
    std::unique_ptr<QTextDocument> old(document());
    text->setParent(old->parent());
    old->setParent(nullptr);
    setDocument(text.release());
    slicedLayout_->start();
    // From its start, the caret's margin included: the control keeps its scrolled place
    // across documents.
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    remember(source);
    return old;
}

void RichText::loadRtfFile(const QString& path)
{
    loadRtf(RichDocument::readFile(path));
}

void RichText::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

QMimeData* RichText::createMimeDataFromSelection() const
{
    // Qt's own selection data lists only Qt's formats, so other programs would never see ours:
    // its contents move into a plain one.
    const std::unique_ptr<QMimeData> own(QTextEdit::createMimeDataFromSelection());
    auto* data = new QMimeData;
    for (const QString& format : own->formats())
        data->setData(format, own->data(format));
    const QTextCursor cursor = textCursor();
    data->setData(QStringLiteral("text/rtf"),
                  writeRtf(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

namespace {

// What the control's own copy of the part of document from start to end gives, format by format
// and in its order: Qt's formats as Qt makes them, then our RTF.
std::unique_ptr<QMimeData> selectionData(QTextDocument& document, int start, int end)
{
    QTextCursor part(&document);
    const int last = document.characterCount() - 1;
    part.setPosition(std::min(start, last));
    part.setPosition(std::min(end, last), QTextCursor::KeepAnchor);
    const QTextDocumentFragment fragment(part);
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/plain"), fragment.toPlainText().toUtf8());
    data->setData(QStringLiteral("text/html"), fragment.toHtml().toUtf8());
#if QT_CONFIG(textmarkdownwriter)
    data->setData(QStringLiteral("text/markdown"), fragment.toMarkdown().toUtf8());
#endif
    QBuffer odf;
    QTextDocumentWriter writer(&odf, "ODF");
    writer.write(fragment);
    data->setData(QStringLiteral("application/vnd.oasis.opendocument.text"), odf.data());
    data->setData(QStringLiteral("text/rtf"),
                  writeRtf(document, part.selectionStart(), part.selectionEnd()));
    return data;
}

// The formats of a long text take seconds to make: they are made on a worker, over a document of
// the control's content of its own, and only handed to the clipboard here.
std::unique_ptr<QMimeData> dataOnWorker(const RichText& control, int start, int end)
{
    std::unique_ptr<QMimeData> data;
    QThread* home = QThread::currentThread();
    const RichText::ContentBuilder content = control.contentBuilder();
    BusyWork::run([&] {
        data = selectionData(*content(), start, end);
        data->moveToThread(home);
    });
    return data;
}

} // namespace

void RichText::keyPressEvent(QKeyEvent* event)
{
    // The control's own copy would make the selection's formats here.
    if (event->matches(QKeySequence::Copy) && textCursor().hasSelection()) {
        event->accept();
        const QTextCursor selection = textCursor();
        QGuiApplication::clipboard()->setMimeData(
            dataOnWorker(*this, selection.selectionStart(), selection.selectionEnd()).release());
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void copyWholeText(RichText& control)
{
    std::unique_ptr<QMimeData> data;
    if (!control.document()->isEmpty()) // an empty text copies nothing
        data = dataOnWorker(control, 0, control.document()->characterCount() - 1);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* given = data.get();
    if (data)
        clipboard->setMimeData(data.release());
    QTextCursor cursor = control.textCursor();
    cursor.setPosition(0);
    control.setTextCursor(cursor);
    // Any text but an empty one must have reached the clipboard.
    const QMimeData* now = clipboard->mimeData();
    if (given && (now != given || !now->hasText()))
        throw clipboardRefused();
}
