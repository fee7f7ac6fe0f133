#pragma once

#include "make/manifest.h"
#include "make/report.h"

#include <QString>

// quintaral-make's two jobs: a data folder made from a title source, and a title source
// unpacked from a data folder. Both write into a new folder beside the destination and put it
// in place only when it is complete. Need a QGuiApplication (texts pass through documents).
namespace TitleMaker {

enum Status { Made = 0, ProblemsFound = 1, Unusable = 2 };

// Makes the data folder dados from the source folder: nothing is written when the source has
// problems or the title made has findings of the checker; an existing dados is replaced whole.
Status make(const QString& source, const QString& dados, Report& report);

// Writes a title source into the folder source, which must not exist or be empty, from dados.
Status unpack(const QString& dados, const QString& source, Report& report);

} // namespace TitleMaker
