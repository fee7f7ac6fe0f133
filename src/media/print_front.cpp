#include "media/print_front.h"

#include "base/error.h"
#include "media/module_load.h"
#include "media/print_engine.h"

PrintFront::PrintFront(QWidget* owner, const QString& name) : owner_(owner), name_(name) {}

PrintFront::~PrintFront() = default;

PrintEngine& PrintFront::engine()
{
    if (!engine_) {
        // Tried again on each print: a module that failed to load says so every time.
        QString error;
        const auto make = reinterpret_cast<PrintEngineMaker>(
            Modules::resolve(printModuleName, printEngineMakerName, error));
        if (!make)
            throw Error(QStringLiteral("Impressão indisponível: ") + error);
        engine_.reset(make(owner_, name_));
    }
    return *engine_;
}

bool PrintFront::execute()
{
    return engine().execute();
}

void PrintFront::printImage(const QImage& bitmap)
{
    engine().printImage(bitmap);
}

void PrintFront::printText(const QTextDocument& document, const QString& title)
{
    engine().printText(document, title);
}

QPrinter& PrintFront::printer()
{
    return engine().printer();
}
