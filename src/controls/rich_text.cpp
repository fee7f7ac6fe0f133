#include "controls/rich_text.h"

#include "base/error.h"
#include "controls/busy_work.h"
#include "media/clipboard_copy.h"
#include "os/selection_hold.h"
#include "rtf/rich_document.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QResizeEvent>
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
#include <optional>
#include <utility>

// Qt lays a whole new document out lazily, from a timer, in steps that double up to 200,000
// characters: a step of a long or richly formatted text holds the thread for a large part of
// a second. Instead, while a new document is laid out, the layout's own timer is held back and
// the document is laid out from here, paragraph by paragraph, for a few milliseconds at a time;
// what the control asks of the layout meanwhile (the screen it paints, the place of its caret)
// the layout still does at once.
class SlicedLayout : public QObject {
public:
    // givePage gives a document with no page its page, as a new width does, and so starts the
    // slicing anew; finished is called once the document is laid out to its end.
    SlicedLayout(QTextEdit& control, std::function<void()> givePage, std::function<void()> finished)
        : control_(control), givePage_(std::move(givePage)), finished_(std::move(finished))
    {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { step(); });
    }

    void start()
    {
        stop();
        layout_ = control_.document()->documentLayout();
        layout_->installEventFilter(this);
        position_ = 0;
        arm();
    }

    void stop()
    {
        timer_.stop();
        if (layout_)
            layout_->removeEventFilter(this);
        layout_ = nullptr;
    }

    // Whether what is left to lay out would hold the thread for more than a few milliseconds.
    bool farFromTheEnd() const
    {
        constexpr int characters = 20'000;
        return layout_ && control_.document()->characterCount() - position_ > characters;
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
    // Not 0: Qt fires a timer due again at once within the same pass over its timers, so two
    // slices would run with nothing answered between them.
    static constexpr int sliceInterval = 1;
    // A slice this late found the thread held by other work (the text shown, a first screen laid
    // out): it waits once more, so that what came in meanwhile, the window manager's pings among
    // it, is answered first and not after a slice as well.
    static constexpr int lateMilliseconds = 5;

    void arm()
    {
        armed_.start();
        timer_.start(sliceInterval);
    }

    void step()
    {
        if (!waited_ && armed_.elapsed() > sliceInterval + lateMilliseconds) {
            waited_ = true;
            arm();
            return;
        }
        waited_ = false;
        const QTextDocument* document = control_.document();
        if (!layout_ || layout_ != document->documentLayout()) { // another document since
            finish();
            return;
        }
        if (document->pageSize().isNull()) {
            // A text filled while the control was hidden: its page and its first screen, in a
            // slice of their own, not within the show.
            if (control_.isVisible())
                givePage_();
            else
                stop();
            return;
        }
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < sliceMilliseconds) {
            const QTextBlock block = document->findBlock(position_);
            if (!block.isValid()) {
                finish();
                return;
            }
            // The layout makes sure of every paragraph up to this one's end.
            layout_->blockBoundingRect(block);
            if (block == document->lastBlock()) {
                finish();
                return;
            }
            position_ = block.position() + block.length();
        }
        arm();
    }

    void finish()
    {
        stop();
        finished_();
    }

    QTextEdit& control_;
    std::function<void()> givePage_;
    std::function<void()> finished_;
    QPointer<QAbstractTextDocumentLayout> layout_;
    int position_ = 0;
    QTimer timer_;
    QElapsedTimer armed_;
    bool waited_ = false;
};

RichText::RichText(QWidget* parent)
    : QTextEdit(parent), slicedLayout_(std::make_unique<SlicedLayout>(
                             *this, [this] { givePage(); }, [this] { typeHeldKeys(); }))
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
    // A long text filled while the control was hidden gets its page, and its first screen, in a
    // slice of their own rather than within the show, which has work of its own.
    if (document()->pageSize().isNull() && !givingPage_ && longFirstScreen()) {
        slicedLayout_->start();
        return;
    }
    // Otherwise as a new width, which lays the whole text out again.
    QTextEdit::resizeEvent(event);
    slicedLayout_->start();
}

bool RichText::longFirstScreen() const
{
    // Qt lays the paragraphs of the first screen out whole, at some microseconds a run of
    // formatting.
    constexpr int screenCharacters = 4000;
    constexpr int runs = 2000;
    int seen = 0;
    for (QTextBlock block = document()->begin();
         block.isValid() && block.position() < screenCharacters; block = block.next())
        for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run)
            if (++seen > runs)
                return true;
    return false;
}

void RichText::givePage()
{
    // Qt gives the page, and lays the first screen out, on a new width.
    givingPage_ = true;
    QResizeEvent resize(viewport()->size(), QSize());
    QCoreApplication::sendEvent(viewport(), &resize);
    givingPage_ = false;
}

void RichText::showEvent(QShowEvent* event)
{
    QTextEdit::showEvent(event);
    // Shown again at the width it had, a text filled meanwhile still has no page.
    if (document()->pageSize().isNull()) {
        if (longFirstScreen())
            slicedLayout_->start();
        else
            givePage();
    }
}

bool RichText::laysNothingOut()
{
    // A hidden control needs no layout until it shows: without a page its document takes its
    // text as any other document, on any thread. A shown one paints its document meanwhile.
    if (isVisible())
        return false;
    slicedLayout_->stop();
    heldKeys_.clear();
    if (!document()->pageSize().isNull())
        document()->setPageSize(QSizeF(0, 0));
    return true;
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
    if (laysNothingOut()) {
        // A hidden control has no page and lays nothing out: the text goes straight in.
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
    text->setPageSize(QSizeF(0, 0));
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
    if (laysNothingOut()) {
        // Built in place as loadRtf builds a text in a hidden control: it lays nothing out.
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

bool RichText::showsWhatItLoaded() const
{
    // An edit shows in the revision only while the document keeps its undo steps.
    return sourceDocument_ == document() && document()->isUndoRedoEnabled()
           && sourceRevision_ == document()->revision();
}

RichText::ContentBuilder RichText::contentBuilder() const
{
    if (showsWhatItLoaded()) {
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
    // With a page, the layout the control makes for it would first lay the whole text out at
    // no width at all; the control gives it its page, and lays out its first screen only.
    text->setPageSize(QSizeF(0, 0));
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

namespace {

const QString plainFormat = QStringLiteral("text/plain");
const QString htmlFormat = QStringLiteral("text/html");
const QString markdownFormat = QStringLiteral("text/markdown");
const QString odfFormat = QStringLiteral("application/vnd.oasis.opendocument.text");
const QString rtfFormat = QStringLiteral("text/rtf");

// The formats of the control's own copy of a selection, in its order: Qt's, then our RTF. Qt
// lists its own only for a selection with something in it.
QStringList copyFormats(bool empty)
{
    if (empty)
        return {rtfFormat};
    QStringList formats{plainFormat, htmlFormat};
#if QT_CONFIG(textmarkdownwriter)
    formats.append(markdownFormat);
#endif
    formats.append({odfFormat, rtfFormat});
    return formats;
}

// The part of document from start to end, both kept within it.
QTextCursor partOf(QTextDocument& document, int start, int end)
{
    QTextCursor part(&document);
    const int last = document.characterCount() - 1;
    part.setPosition(std::min(start, last));
    part.setPosition(std::min(end, last), QTextCursor::KeepAnchor);
    return part;
}

// Qt's plain text of a part, which it takes from a copy of the part: that copy costs as much as
// the other formats. Without tables and frames the characters give the same text, Qt's
// separators read as line ends and hard spaces as spaces.
QString plainTextOf(const QTextCursor& part)
{
    if (!part.document()->rootFrame()->childFrames().isEmpty())
        return QTextDocumentFragment(part).toPlainText();
    QString text = part.selectedText();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            c = u'\n';
            break;
        case QChar::Nbsp:
            c = u' ';
            break;
        default:
            break;
        }
    }
    return text;
}

// One format of the control's own copy of part, with the bytes Qt's copy gives it, or our RTF.
// Qt's rich formats are made from one copy of the part, fragment, made at the first of them.
QByteArray formatOf(const QTextCursor& part, const QString& format,
                    std::optional<QTextDocumentFragment>& fragment)
{
    if (format == plainFormat)
        return plainTextOf(part).toUtf8();
    if (format == rtfFormat)
        return writeRtf(*part.document(), part.selectionStart(), part.selectionEnd());
    if (!fragment)
        fragment.emplace(part);
    if (format == htmlFormat)
        return fragment->toHtml().toUtf8();
#if QT_CONFIG(textmarkdownwriter)
    if (format == markdownFormat)
        return fragment->toMarkdown().toUtf8();
#endif
    if (format == odfFormat) {
        QBuffer odf;
        QTextDocumentWriter writer(&odf, "ODF");
        writer.write(*fragment);
        return odf.data();
    }
    return {};
}

// What the control's own copy of the part of document from start to end gives, format by format
// and in its order.
std::unique_ptr<QMimeData> selectionData(QTextDocument& document, int start, int end)
{
    const QTextCursor part = partOf(document, start, end);
    std::optional<QTextDocumentFragment> fragment;
    auto data = std::make_unique<QMimeData>();
    for (const QString& format : copyFormats(!part.hasSelection()))
        data->setData(format, formatOf(part, format, fragment));
    return data;
}

// Up to this many characters, a selection's formats take a few milliseconds to make.
constexpr int madeHereUpTo = 50000;

} // namespace

RichTextSelection::RichTextSelection(const RichText& control, int start, int end)
    : control_(&control), document_(control.document()), start_(start), end_(end)
{
    connect(control.document(), &QTextDocument::contentsChange, this, [this] { changed_ = true; });
    if (control.showsWhatItLoaded()) {
        content_ = control.contentBuilder();
        return;
    }
    // An edited text may change at once, as a cut changes it: what it holds is made now.
    const QTextCursor part = partOf(*control.document(), start, end);
    std::optional<QTextDocumentFragment> fragment;
    for (const QString& format : formats()) {
        made_.append(format);
        bytes_.append(formatOf(part, format, fragment));
    }
}

QStringList RichTextSelection::formats() const
{
    return copyFormats(start_ == end_);
}

QVariant RichTextSelection::retrieveData(const QString& format, QMetaType /*type*/) const
{
    const qsizetype at = made_.indexOf(format);
    if (at >= 0)
        return bytes_[at];
    if (!formats().contains(format))
        return {};
    const QPointer<const RichTextSelection> self(this);
    QByteArray bytes = make(format);
    if (self) {
        made_.append(format);
        bytes_.append(bytes);
    }
    return bytes;
}

QByteArray RichTextSelection::make(const QString& format) const
{
    std::optional<QTextDocumentFragment> fragment;
    const bool shown = control_ && control_->document() == document_ && !changed_;
    // A short part's formats take a few milliseconds; a long one's plain text, a pass over its
    // characters, tens of them at 4 MB.
    if (shown && end_ - start_ < madeHereUpTo)
        return formatOf(partOf(*document_, start_, end_), format, fragment);
    // A job running meanwhile may hold what content_ builds from: only what is shown is read.
    if (BusyWork::running() || !content_) {
        if (shown)
            return formatOf(partOf(*document_, start_, end_), format, fragment);
        return {};
    }
    // Made on a worker, from a document of what the control showed, as a copy is: another
    // program that asks for them waits while the window answers. The worker needs none of this
    // data; the clipboard would free it were another program to take the selection meanwhile,
    // and then go on with it for the rest of a request for several formats, so that news waits.
    const SelectionHold hold;
    QByteArray bytes;
    try {
        BusyWork::run([&bytes, format, content = content_, start = start_, end = end_] {
            std::optional<QTextDocumentFragment> own;
            const std::unique_ptr<QTextDocument> text = content();
            bytes = formatOf(partOf(*text, start, end), format, own);
        });
    } catch (...) { // the asking program gets nothing rather than the window an exception
        return {};
    }
    return bytes;
}

QMimeData* RichText::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    return new RichTextSelection(*this, cursor.selectionStart(), cursor.selectionEnd());
}

namespace {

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

bool RichText::holdsKey(QKeyEvent* event)
{
    // A key that needs the text laid out to its end (all of it selected, the caret at its end)
    // would lay out at once what is left of a long text; it waits, with the keys after it, for
    // the slices to lay it out.
    const bool wantsEnd = event->matches(QKeySequence::SelectAll)
                          || event->matches(QKeySequence::MoveToEndOfDocument)
                          || event->matches(QKeySequence::SelectEndOfDocument);
    if (heldKeys_.empty() && !(wantsEnd && slicedLayout_->farFromTheEnd()))
        return false;
    heldKeys_.emplace_back(static_cast<QKeyEvent*>(event->clone()));
    event->accept();
    return true;
}

void RichText::typeHeldKeys()
{
    // In their order; one that needs a layout begun again meanwhile is held again, with the rest.
    std::vector<std::unique_ptr<QKeyEvent>> keys = std::move(heldKeys_);
    heldKeys_.clear();
    for (const std::unique_ptr<QKeyEvent>& key : keys)
        keyPressEvent(key.get());
}

void RichText::keyPressEvent(QKeyEvent* event)
{
    if (holdsKey(event))
        return;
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
