#include "base/error.h"
#include "controls/printer_choice.h"
#include "media/printing.h"
#include "media/picture_fit.h"
#include "tests/support/modal_answer.h"
#include "tests/support/print_queue.h"

#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTextDocument>
#include <QWidget>
#include <functional>

#include <gtest/gtest.h>

namespace {

struct PlaceCase {
    QSize printable;
    QSize picture;
    QRect place;
};

class PrintedPlace : public ::testing::TestWithParam<PlaceCase> {};

// The printed rectangle in page points, as poppler renders the page at dpi.
QRect onPage(const QPrinter& printer, QRect place, int dpi)
{
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
    const double toPoints = 72.0 / printer.resolution();
    const QRectF points(paint.left() + place.x() * toPoints, paint.top() + place.y() * toPoints,
                        place.width() * toPoints, place.height() * toPoints);
    const double scale = dpi / 72.0;
    return QRectF(points.topLeft() * scale, points.size() * scale).toRect();
}

bool closeTo(QRect a, QRect b, int tolerance)
{
    return qAbs(a.left() - b.left()) <= tolerance && qAbs(a.top() - b.top()) <= tolerance
           && qAbs(a.right() - b.right()) <= tolerance
           && qAbs(a.bottom() - b.bottom()) <= tolerance;
}

int run(const QString& program, const QStringList& arguments)
{
    return QProcess::execute(program, arguments);
}

// A document of many pages, each line numbered.
void fillLines(QTextDocument& document, int lines)
{
    QString text;
    for (int i = 1; i <= lines; ++i)
        text +=
            QStringLiteral("<p style=\"font-size:14pt\">Linha %1 do texto histórico</p>").arg(i);
    document.setHtml(text);
}

// The print system's options as Qt's print engine keeps them, name and value in turn.
constexpr auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

class PrintToQueue : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_PART(PrintQueue::available(), "print"); }
};

} // namespace

TEST_P(PrintedPlace, FitsCentredWithHalvesToEven)
{
    EXPECT_EQ(printedPlace(GetParam().picture, GetParam().printable), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(Pages, PrintedPlace,
                         ::testing::Values(
                             // the page relatively taller: full width, centred vertically
                             PlaceCase{{4800, 6600}, {800, 600}, {0, 1500, 4800, 3600}},
                             // the page relatively wider: full height, centred horizontally
                             PlaceCase{{6600, 4800}, {600, 800}, {1500, 0, 3600, 4800}},
                             // equal aspects fill the whole printable area
                             PlaceCase{{4800, 6400}, {600, 800}, {0, 0, 4800, 6400}},
                             // a small picture is enlarged, a large one reduced
                             PlaceCase{{4800, 6400}, {30, 40}, {0, 0, 4800, 6400}},
                             PlaceCase{{480, 640}, {6000, 8000}, {0, 0, 480, 640}},
                             // 192.5 goes to 192, 193.5 to 194, 172.5 to 172
                             PlaceCase{{385, 1000}, {800, 400}, {0, 404, 385, 192}},
                             PlaceCase{{387, 1000}, {100, 50}, {0, 403, 387, 194}},
                             PlaceCase{{1000, 345}, {400, 800}, {414, 0, 172, 345}},
                             // an odd pixel of slack stays on the right, or at the bottom
                             PlaceCase{{1001, 345}, {400, 800}, {414, 0, 172, 345}},
                             PlaceCase{{387, 1001}, {100, 50}, {0, 403, 387, 194}}));

TEST_F(PrintToQueue, PictureFillsThePrintableAreaCentredOnOnePage)
{
    QImage grey(300, 900, QImage::Format_Indexed8);
    grey.setColorCount(256);
    for (int i = 0; i < 256; ++i)
        grey.setColor(i, qRgb(i, i, i));
    grey.fill(40);
    QImage colour(800, 600, QImage::Format_RGB32);
    colour.fill(QColor(200, 20, 20));

    for (const QImage& picture : {colour, grey}) {
        QPrinter printer(QPrinter::HighResolution);
        const int before = PrintQueue::lastJob();
        printImage(printer, picture);
        const PrintQueue::Job job = PrintQueue::waitForJobAfter(before);
        ASSERT_TRUE(job.completed) << picture.width();
        EXPECT_EQ(job.title, "Imagem de Bitmap");

        const QString pdf = PrintQueue::outputFile();
        EXPECT_EQ(PrintQueue::pageCount(pdf), 1);
        const QRect place = printedPlace(picture.size(), {printer.width(), printer.height()});
        const QRect expected = onPage(printer, place, 100);
        const QRect inked = PrintQueue::inkBounds(PrintQueue::render(pdf, 100));
        EXPECT_TRUE(closeTo(inked, expected, 2))
            << picture.width() << "x" << picture.height() << ": " << inked.x() << "," << inked.y()
            << " " << inked.width() << "x" << inked.height() << " expected " << expected.x() << ","
            << expected.y() << " " << expected.width() << "x" << expected.height();
    }
}

TEST_F(PrintToQueue, TextPrintsWholeOnEveryPageItNeedsFromThePrintableCorner)
{
    QTextDocument document;
    fillLines(document, 150);

    QPrinter printer(QPrinter::HighResolution);
    const int before = PrintQueue::lastJob();
    printText(printer, document, QStringLiteral("Quintaral"));
    const PrintQueue::Job job = PrintQueue::waitForJobAfter(before);
    ASSERT_TRUE(job.completed);
    EXPECT_EQ(job.title, "Quintaral");

    const QString pdf = PrintQueue::outputFile();
    EXPECT_GT(PrintQueue::pageCount(pdf), 2);
    const QString printed = PrintQueue::text(pdf);
    for (int i = 1; i <= 150; ++i)
        EXPECT_TRUE(printed.contains(QStringLiteral("Linha %1 do texto histórico").arg(i))) << i;

    // No margins of its own: the first line starts at the printable area's corner.
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
    const QRect inked = PrintQueue::inkBounds(PrintQueue::render(pdf, 72));
    EXPECT_NEAR(inked.left(), paint.left(), 3);
    EXPECT_NEAR(inked.top(), paint.top(), 8);
}

TEST_F(PrintToQueue, SpoolerThatRefusesOrAQueueThatIsGoneFailsWithItsReason)
{
    const QString queue = QPrinterInfo::defaultPrinter().printerName();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);

    ASSERT_EQ(run(QStringLiteral("cupsreject"), {queue}), 0);
    const int before = PrintQueue::lastJob();
    {
        QPrinter printer(QPrinter::HighResolution);
        try {
            printImage(printer, picture);
            ADD_FAILURE() << "a refusing queue printed";
        } catch (const Error& error) {
            EXPECT_TRUE(error.text().contains(queue)) << error.text().toStdString();
        }
    }
    ASSERT_EQ(run(QStringLiteral("cupsaccept"), {queue}), 0);

    const QString gone = QStringLiteral("quintaral-gone");
    ASSERT_EQ(run(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), gone, QStringLiteral("-E"), QStringLiteral("-v"),
                   QStringLiteral("file:///dev/null"), QStringLiteral("-P"),
                   QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd")}),
              0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(gone);
    ASSERT_EQ(printer.printerName(), gone);
    ASSERT_EQ(run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), gone}), 0);
    EXPECT_THROW(printImage(printer, picture), Error);
    EXPECT_EQ(PrintQueue::lastJob(), before) << "no job reached the spooler";
}

TEST_F(PrintToQueue, EveryJobPrintsWholeWhateverRangeThePrinterCarries)
{
    // What a range left on the printer by Qt's dialog or by a program looks like.
    struct Range {
        const char* what;
        std::function<void(QPrinter&)> set;
    };
    const Range ranges[] = {
        {"pages 2 to 3",
         [](QPrinter& p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(2, 3);
         }},
        {"the selection", [](QPrinter& p) { p.setPrintRange(QPrinter::Selection); }},
        {"the spooler's page range 2-3",
         [](QPrinter& p) {
             p.printEngine()->setProperty(
                 cupsOptions, QStringList{QStringLiteral("page-ranges"), QStringLiteral("2-3")});
         }},
        {"the spooler's even pages",
         [](QPrinter& p) {
             p.printEngine()->setProperty(
                 cupsOptions, QStringList{QStringLiteral("page-set"), QStringLiteral("even")});
         }},
    };
    QTextDocument document;
    fillLines(document, 150);
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (const Range& range : ranges) {
        QPrinter printer(QPrinter::HighResolution);
        range.set(printer);
        int before = PrintQueue::lastJob();
        printImage(printer, picture);
        ASSERT_TRUE(PrintQueue::waitForJobAfter(before).completed) << range.what;
        EXPECT_EQ(PrintQueue::pageCount(PrintQueue::outputFile()), 1) << range.what;

        range.set(printer);
        before = PrintQueue::lastJob();
        printText(printer, document, QStringLiteral("Quintaral"));
        ASSERT_TRUE(PrintQueue::waitForJobAfter(before).completed) << range.what;
        const QString pdf = PrintQueue::outputFile();
        EXPECT_GT(PrintQueue::pageCount(pdf), 3) << range.what;
        const QString printed = PrintQueue::text(pdf);
        for (int line : {1, 75, 150})
            EXPECT_TRUE(printed.contains(QStringLiteral("Linha %1 do").arg(line)))
                << range.what << ": line " << line;
    }
}

TEST_F(PrintToQueue, DialogOffersNoRangePageSetOrSelection)
{
    PrinterChoice choice(nullptr, QStringLiteral("PrintDialog"));
    QStringList offered;
    int found = 0;
    ModalAnswer()
        .expect(QStringLiteral("PrintDialog"),
                [&offered, &found](QWidget& dialog) {
                    // Qt's own names of what chooses pages, wherever it puts them.
                    for (const char* name :
                         {"printAll", "printRange", "from", "to", "pagesRadioButton",
                          "pagesLineEdit", "printSelection", "printCurrentPage", "pageSetCombo"})
                        if (auto* control = dialog.findChild<QWidget*>(QLatin1String(name))) {
                            ++found;
                            if (control->isVisibleTo(&dialog))
                                offered << QLatin1String(name);
                        }
                    printDialogAnswer(false)(dialog);
                })
        .run([&choice] { EXPECT_FALSE(choice.execute()); });
    EXPECT_GT(found, 0) << "Qt's dialog names its page choices otherwise now";
    EXPECT_EQ(offered, QStringList());
}
