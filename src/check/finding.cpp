#include "check/finding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString findingLine(const Finding& finding)
{
    QString text = finding.file;
    if (finding.line > 0)
        text += QLatin1Char(':') + QString::number(finding.line);
    text += QStringLiteral(": ");
    if (!finding.section.isEmpty())
        text += QLatin1Char('[') + finding.section + QStringLiteral("] ");
    if (!finding.key.isEmpty())
        text += finding.key + QStringLiteral(": ");
    return text + finding.message;
}

QByteArray findingsJson(const std::vector<Finding>& findings)
{
    QJsonArray list;
    for (const Finding& finding : findings) {
        QJsonObject object{
            {QStringLiteral("kind"), finding.kind},       {QStringLiteral("file"), finding.file},
            {QStringLiteral("section"), finding.section}, {QStringLiteral("key"), finding.key},
            {QStringLiteral("message"), finding.message},
        };
        // A finding without a line has none in the JSON either.
        if (finding.line > 0)
            object.insert(QStringLiteral("line"), finding.line);
        list.append(object);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("findings"), list}}).toJson();
}
