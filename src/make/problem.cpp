#include "make/problem.h"

QString problemLine(const Problem& problem)
{
    QString place = problem.file;
    if (problem.line > 0) {
        place += QLatin1Char(':') + QString::number(problem.line);
        if (problem.column > 0)
            place += QLatin1Char(':') + QString::number(problem.column);
    }
    return place.isEmpty() ? problem.message : place + QStringLiteral(": ") + problem.message;
}
