#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// One fault the checker found in a title: where it stands and what the program does with it.
struct Finding {
    // A stable word for tools, such as "missing-file" or "marker-in-group".
    QString kind;
    // The file to mend, relative to the data folder, with "/" between folders.
    QString file;
    // From 1; 0 when the finding has no line of its own.
    int line = 0;
    // The catalogue section, or the key of a text-collection section; empty when none.
    QString section;
    // The catalogue key; empty when none.
    QString key;
    QString message;
};

// "file:line: [section] key: message", the parts the finding lacks left out.
QString findingLine(const Finding& finding);
// {"findings": [{"kind", "file", "line", "section", "key", "message"}, ...]}, indented.
QByteArray findingsJson(const std::vector<Finding>& findings);
