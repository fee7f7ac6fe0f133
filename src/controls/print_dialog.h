#pragma once

#include <QPrinter>
#include <memory>

class QPrintDialog;
class QWidget;

// The printer-choice dialog and the one printer it sets up for the whole run. Both are made on
// first use, so that start-up does not wait for the print system.
class PrintDialog {
public:
    explicit PrintDialog(QWidget* owner);
    ~PrintDialog();

    QPrinter& printer();
    // Shows the dialog modally; true when the user chose to print.
    bool execute();

private:
    QWidget* owner_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPrintDialog> dialog_;
};
