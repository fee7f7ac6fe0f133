#pragma once

#include <QString>
#include <QtGlobal>

// The program's modules: back ends that lie in the folder "modules" beside the program and are
// loaded by their first use, so that start-up does not map their libraries.
namespace Modules {

// The folder modules are loaded from: "modules" beside the program unless set (the tests, whose
// executables lie elsewhere, set the build's).
void setFolder(const QString& folder);

// Loads the module named (its file name without the system's suffix) and looks up its export.
// Returns null with error set when either fails; a module missing from the folder is named, with
// the folder, for the user. A module loaded stays loaded for the run: the
// objects it makes must not outlive their code.
QFunctionPointer resolve(const char* module, const char* symbol, QString& error);

} // namespace Modules
