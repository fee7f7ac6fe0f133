#include "media/module_load.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

QString& moduleFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void Modules::setFolder(const QString& folder)
{
    moduleFolder() = folder;
}

QFunctionPointer Modules::resolve(const char* module, const char* symbol, QString& error)
{
    const QString folder = moduleFolder().isEmpty()
                               ? QCoreApplication::applicationDirPath() + QStringLiteral("/modules")
                               : moduleFolder();
    // Never unloaded, see above.
    auto* library = new QLibrary(folder + QLatin1Char('/') + QLatin1String(module));
    const QFunctionPointer found = library->resolve(symbol);
    if (!found) {
        error = library->errorString();
        delete library;
    }
    return found;
}
