#pragma once

#include <QString>
#include <memory>

class PrintEngine;
class QImage;
class QPrinter;
class QTextDocument;
class QWidget;

// The program's printing: the printer-choice dialog and the one printer it sets up for the whole
// run, serving every later print. The print back end is a module in the folder "modules" beside
// the program (see media/module_load.h), loaded by the first print or dialog; name becomes the
// dialog's object name.
class PrintFront {
public:
    PrintFront(QWidget* owner, const QString& name);
    ~PrintFront();
    PrintFront(const PrintFront&) = delete;
    PrintFront& operator=(const PrintFront&) = delete;

    // Shows the dialog modally; true when the user chose to print. Throws Error when the back end
    // cannot be loaded.
    bool execute();
    // As printImage and printText in media/printing.h, on the run's printer. Throw Error when
    // the back end cannot be loaded, the printer or the spooler fails.
    void printImage(const QImage& bitmap);
    void printText(const QTextDocument& document, const QString& title);

    // The run's printer (loads the back end).
    QPrinter& printer();
    // Whether the back end has been loaded.
    bool loaded() const { return engine_ != nullptr; }

private:
    PrintEngine& engine();

    QWidget* owner_;
    QString name_;
    std::unique_ptr<PrintEngine> engine_;
};
