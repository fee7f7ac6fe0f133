#include "make/report.h"

#include <cstdio>

namespace {

void print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

} // namespace

void Report::clearProgress()
{
    if (progressShown_)
        print(stderr, QStringLiteral("\r\x1b[K"));
    progressShown_ = false;
}

void Report::problem(const Problem& problem)
{
    clearProgress();
    print(stderr, problemLine(problem) + QLatin1Char('\n'));
}

void Report::problems(const Problems& problems)
{
    for (const Problem& p : problems)
        problem(p);
}

void Report::note(const QString& text)
{
    clearProgress();
    print(stderr, QStringLiteral("quintaral-make: %1\n").arg(text));
}

void Report::file(int done, int total, const QString& written, const QString& how)
{
    if (verbose_) {
        clearProgress();
        print(stdout, QStringLiteral("%1: %2\n").arg(written, how));
    }
    if (progress_) {
        const QString count =
            total > 0 ? QStringLiteral("%1/%2").arg(done).arg(total) : QString::number(done);
        print(stderr, QStringLiteral("\r\x1b[Kquintaral-make: %1 %2").arg(count, written));
        progressShown_ = true;
    }
}

void Report::done()
{
    clearProgress();
}
