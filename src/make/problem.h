#pragma once

#include <QString>
#include <vector>

// One thing in a title source that keeps quintaral-make from making the title, with the place
// where it stands, so that the maker can go straight to it.
struct Problem {
    // Relative to the source folder, "/" between folders; empty for the source as a whole.
    QString file;
    // From 1; 0 when the problem has no line (or column) of its own.
    int line = 0;
    int column = 0;
    QString message;
};

// "file:line:column: message", the parts the problem lacks left out.
QString problemLine(const Problem& problem);

using Problems = std::vector<Problem>;
