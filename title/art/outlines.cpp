#include "title/art/outlines.h"

#include <QFile>
#include <QXmlStreamReader>

bool parsePathData(const QString& data, QPainterPath& path)
{
    path = QPainterPath();
    path.setFillRule(Qt::OddEvenFill);
    QPointF at, start;
    QChar command;
    qsizetype i = 0;
    const qsizetype n = data.size();
    auto skip = [&] {
        while (i < n && (data[i].isSpace() || data[i] == QLatin1Char(',')))
            ++i;
    };
    auto number = [&](double& value) {
        skip();
        const qsizetype begin = i;
        if (i < n && (data[i] == QLatin1Char('-') || data[i] == QLatin1Char('+')))
            ++i;
        while (i < n
               && (data[i].isDigit() || data[i] == QLatin1Char('.') || data[i] == QLatin1Char('e')
                   || data[i] == QLatin1Char('E')
                   || ((data[i] == QLatin1Char('-') || data[i] == QLatin1Char('+'))
                       && (data[i - 1] == QLatin1Char('e') || data[i - 1] == QLatin1Char('E')))))
            ++i;
        bool ok = false;
        value = data.mid(begin, i - begin).toDouble(&ok);
        return ok;
    };
    while (true) {
        skip();
        if (i >= n)
            return true;
        if (data[i].isLetter()) {
            command = data[i++];
            if (command == QLatin1Char('z') || command == QLatin1Char('Z')) {
                path.closeSubpath();
                at = start;
                continue;
            }
        } else if (command.isNull()) {
            return false;
        }
        const bool relative = command.isLower();
        const QPointF base = relative ? at : QPointF();
        double x = 0, y = 0;
        switch (command.toLower().unicode()) {
        case 'm':
            if (!number(x) || !number(y))
                return false;
            at = base + QPointF(x, y);
            start = at;
            path.moveTo(at);
            // Further pairs after a move are lines.
            command = relative ? QLatin1Char('l') : QLatin1Char('L');
            break;
        case 'l':
            if (!number(x) || !number(y))
                return false;
            at = base + QPointF(x, y);
            path.lineTo(at);
            break;
        case 'h':
            if (!number(x))
                return false;
            at.setX(relative ? at.x() + x : x);
            path.lineTo(at);
            break;
        case 'v':
            if (!number(y))
                return false;
            at.setY(relative ? at.y() + y : y);
            path.lineTo(at);
            break;
        default:
            return false;
        }
    }
}

bool readOutlines(const QString& svgFile, std::vector<StateOutline>& outlines, QString& error)
{
    QFile file(svgFile);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(svgFile);
        return false;
    }
    outlines.clear();
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("path"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        StateOutline state{a.value(QLatin1String("id")).toString(),
                           a.value(QLatin1String("aria-label")).toString(),
                           {}};
        if (!parsePathData(a.value(QLatin1String("d")).toString(), state.shape)) {
            error = QStringLiteral("%1: the outline of %2 has path commands this reader lacks")
                        .arg(svgFile, state.code);
            return false;
        }
        outlines.push_back(state);
    }
    if (xml.hasError() || outlines.empty()) {
        error = QStringLiteral("%1 holds no outlines (%2)").arg(svgFile, xml.errorString());
        return false;
    }
    return true;
}
