// The print module's one export, looked up by the program's PrintFront when it loads the module.
#include "controls/printer_choice.h"
#include "media/print_engine.h"
#include "media/printing.h"

namespace {

class PrintSession : public PrintEngine {
public:
    PrintSession(QWidget* owner, const QString& name) : choice_(owner, name) {}

    QPrinter& printer() override { return choice_.printer(); }
    bool execute() override { return choice_.execute(); }
    void printImage(const QImage& bitmap) override { ::printImage(choice_.printer(), bitmap); }
    void printText(const QTextDocument& document, const QString& title) override
    {
        ::printText(choice_.printer(), document, title);
    }

private:
    PrinterChoice choice_;
};

} // namespace

extern "C" Q_DECL_EXPORT PrintEngine* quintaralPrintEngine(QWidget* owner, const QString& name)
{
    return new PrintSession(owner, name);
}
