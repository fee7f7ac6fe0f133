#include "controls/printer_choice.h"

#include <QPrintDialog>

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
        dialog_ = std::make_unique<QPrintDialog>(&printer(), owner_);
        dialog_->setObjectName(name_);
        // Every print is whole and goes to a printer.
        dialog_->setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog_->setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog_->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog_->setOption(QAbstractPrintDialog::PrintToFile, false);
    }
    return dialog_->exec() == QDialog::Accepted;
}
