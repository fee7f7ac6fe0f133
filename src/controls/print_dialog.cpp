#include "controls/print_dialog.h"

#include <QPrintDialog>

PrintDialog::PrintDialog(QWidget* owner) : owner_(owner) {}

PrintDialog::~PrintDialog() = default;

QPrinter& PrintDialog::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool PrintDialog::execute()
{
    if (!dialog_) {
        dialog_ = std::make_unique<QPrintDialog>(&printer(), owner_);
        // Every print is whole and goes to a printer.
        dialog_->setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog_->setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog_->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog_->setOption(QAbstractPrintDialog::PrintToFile, false);
    }
    return dialog_->exec() == QDialog::Accepted;
}
