#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The private CUPS server that scripts/test.sh starts, with its PDF queue as the default
// printer; every job's PDF lands in one file, read here with poppler's tools.
namespace PrintQueue {

// The queue is there and takes jobs; tests that print skip without it.
bool available();
// The id of the newest job of the default queue, 0 when there is none.
int lastJob();

struct Job {
    int id = 0;
    QString title;
    QString queue;
    bool completed = false;
};
// Waits until a job newer than `after` has ended and gives it; id 0 when none came in time.
Job waitForJobAfter(int after, int milliseconds = 30000);

// The PDF of the job that ended last.
QString outputFile();
int pageCount(const QString& pdf);
// The text of every page, as pdftotext reads it.
QString text(const QString& pdf);
// The size of page 1 in points.
QSizeF pageSize(const QString& pdf);
// Page `page` (from 1) rendered at dpi.
QImage render(const QString& pdf, int dpi, int page = 1);
// The smallest rectangle holding every pixel darker than near-white.
QRect inkBounds(const QImage& page);

} // namespace PrintQueue
