#include "controls/printer_choice.h"

#include <QPrintDialog>
#include <QWidget>

namespace {

// Qt's dialog brings back a page range of the print system's own (and a page set beside it)
// whenever the application's ranges are off, each time it is shown; hidden here after that,
// no range can be chosen.
class WholePrintDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        for (const char* name : {"gbPrintRange", "pageSetCombo", "pageSetLabel"})
            if (auto* widget = findChild<QWidget*>(QLatin1String(name)))
                widget->hide();
    }
};

} // namespace

PrinterChoice::PrinterChoice(QWidget* owner, const QString& name) : owner_(owner), name_(name) {}

PrinterChoice::~PrinterChoice() = default;

QPrinter& PrinterChoice::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool PrinterChoice::execute()
{
    if (!dialog_) {
        dialog_ = std::make_unique<WholePrintDialog>(&printer(), owner_);
        dialog_->setObjectName(name_);
        // Every print is whole and goes to a printer.
        dialog_->setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog_->setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog_->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog_->setOption(QAbstractPrintDialog::PrintToFile, false);
    }
    return dialog_->exec() == QDialog::Accepted;
}
