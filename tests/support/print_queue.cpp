#include "tests/support/print_queue.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>

namespace {

QString pdfinfo(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    return QString::fromUtf8(info.readAllStandardOutput());
}

} // namespace

bool PrintQueue::available()
{
    if (qEnvironmentVariableIsEmpty("QUINTARAL_TEST_PRINT_OUTPUT"))
        return false;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return false;
    cupsFreeDests(1, dest);
    return true;
}

int PrintQueue::lastJob()
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = qMax(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return newest;
}

PrintQueue::Job PrintQueue::waitForJobAfter(int after, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        Job found;
        for (int i = 0; i < count; ++i)
            if (jobs[i].id > after && jobs[i].state >= IPP_JSTATE_CANCELED) {
                found = {jobs[i].id, QString::fromUtf8(jobs[i].title),
                         QString::fromUtf8(jobs[i].dest), jobs[i].state == IPP_JSTATE_COMPLETED};
                break;
            }
        cupsFreeJobs(count, jobs);
        if (found.id)
            return found;
        QThread::msleep(50);
    }
    return {};
}

QString PrintQueue::outputFile()
{
    return qEnvironmentVariable("QUINTARAL_TEST_PRINT_OUTPUT");
}

int PrintQueue::pageCount(const QString& pdf)
{
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfinfo(pdf));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PrintQueue::text(const QString& pdf)
{
    QProcess toText;
    toText.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    toText.waitForFinished();
    return QString::fromUtf8(toText.readAllStandardOutput());
}

QSizeF PrintQueue::pageSize(const QString& pdf)
{
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                           .match(pdfinfo(pdf));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

QImage PrintQueue::render(const QString& pdf, int dpi, int page)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                       QString::number(page), QStringLiteral("-l"), QString::number(page),
                       QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

QRect PrintQueue::inkBounds(const QImage& page)
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
