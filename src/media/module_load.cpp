#include "media/module_load.h"

#include <QCoreApplication>
#include <QDir>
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
    // Never unloaded (see the header): a QLibrary that goes out of scope leaves it loaded.
    QLibrary library(folder + QLatin1Char('/') + QLatin1String(module));
    const QFunctionPointer found = library.resolve(symbol);
    if (!found) {
        // A copy of the program made without its modules: say what is missing and where, in the
        // user's words rather than the loader's.
        const QString name = QLatin1String(module);
        if (QDir(folder).entryList({name + QStringLiteral(".*")}, QDir::Files).isEmpty())
            error = QStringLiteral("o módulo \"%1\" não está na pasta \"%2\", que acompanha o "
                                   "programa")
                        .arg(name, QDir::toNativeSeparators(folder));
        else
            error = library.errorString();
    }
    return found;
}
