#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

class QPrintDialog;
class QWidget;

// The printer-choice dialog and the one printer it sets up for the whole run. Both are made on
// first use, so that start-up does not wait for the print system. name becomes the dialog's
// object name.
class PrinterChoice {
public:
    PrinterChoice(QWidget* owner, const QString& name);
    ~PrinterChoice();

    QPrinter& printer();
    // Shows the dialog modally; true when the user chose to print.
    bool execute();

private:
    QWidget* owner_;
    QString name_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPrintDialog> dialog_;
};
