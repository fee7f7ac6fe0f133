#include "media/printing.h"

#include "base/error.h"
#include "media/picture_fit.h"
#include "os/print_spooler.h"

#include <QAbstractTextDocumentLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <memory>

namespace {

// One print job: titled and begun on construction, ended and checked with the spooler by end().
class PrintJob {
public:
    PrintJob(QPrinter& printer, const QString& title) : printer_(printer)
    {
        // The spooler keeps at most 31 characters of a document name.
        printer.setDocName(title.left(31));
        // Every job prints whole, whatever range an earlier dialog or caller left on the printer.
        printer.setPrintRange(QPrinter::AllPages);
        printer.setPageRanges(QPageRanges());
        PrintSpooler::clearPageChoice(printer);
        PrintSpooler::checkAccepting(printer);
        if (!painter_.begin(&printer))
            throw Error(QStringLiteral("Não foi possível iniciar a impressão em \"%1\"")
                            .arg(printer.printerName()));
    }
    // A job left by a failure is abandoned, so that nothing half-drawn is printed.
    ~PrintJob()
    {
        if (painter_.isActive()) {
            printer_.abort();
            painter_.end();
        }
    }

    QPainter& painter() { return painter_; }
    QSize printable() const { return {printer_.width(), printer_.height()}; }
    void newPage()
    {
        if (!printer_.newPage())
            throw Error(QStringLiteral("Não foi possível começar uma nova página"));
    }
    void end()
    {
        if (!painter_.end())
            throw Error(QStringLiteral("Não foi possível concluir a impressão em \"%1\"")
                            .arg(printer_.printerName()));
        PrintSpooler::checkHandedOver(printer_);
    }

private:
    QPrinter& printer_;
    QPainter painter_;
};

} // namespace

void printImage(QPrinter& printer, const QImage& bitmap)
{
    PrintJob job(printer, QStringLiteral("Imagem de Bitmap"));
    // The device stretches the whole picture onto the place, dropping and repeating pixels.
    job.painter().setRenderHint(QPainter::SmoothPixmapTransform, false);
    job.painter().drawImage(printedPlace(bitmap.size(), job.printable()), bitmap);
    job.end();
}

void printText(QPrinter& printer, const QTextDocument& document, const QString& title)
{
    PrintJob job(printer, title);
    std::unique_ptr<QTextDocument> pages(document.clone());
    pages->documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = pages->rootFrame()->frameFormat();
    frame.setMargin(0);
    pages->rootFrame()->setFrameFormat(frame);
    const QSizeF page(job.printable());
    pages->setPageSize(page);

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    const int count = pages->pageCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            job.newPage();
        QPainter& painter = job.painter();
        painter.save();
        const QRectF view(QPointF(0, i * page.height()), page);
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        context.clip = view;
        pages->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    job.end();
}
