#pragma once

#include "tests/support/temp_data_folder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Titles whose catalogue, text collection or picture folder has a hostile shape grown to about a
// given size: each asks of a reader that is not linear in its input far more than its size. The
// same cases serve the tests (small) and the benchmark (at the size limits).
namespace LargeTitles {

// A title with nothing to report: one state with one picture, the reference text, the silence.
void writeOrdinary(const TempDataFolder& title);

struct Case {
    const char* name;
    // Writes the case into a title that writeOrdinary made, grown to about bytes.
    std::function<void(const TempDataFolder&, qsizetype bytes)> write;
    // The section hot spot (1 to 4) that opens the view the case is for, 0 for none, and the
    // keys (xdotool's names) that then choose what the case is for in it.
    int section;
    QStringList keys = {};
};

// The catalogue and collection cases.
const std::vector<Case>& cases();

// The catalogue of the ordinary title followed by lines made by line(n), n = 0, 1, ..., as many
// as fit in bytes.
QByteArray grownCatalogue(qsizetype bytes, const std::function<QByteArray(qsizetype)>& line,
                          const QByteArray& before = {});

// A text collection whose reference section is the given number of plain paragraphs, about 50
// bytes each.
QByteArray longReference(int paragraphs);

} // namespace LargeTitles
