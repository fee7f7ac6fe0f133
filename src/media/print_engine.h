#pragma once

#include <QString>

class QImage;
class QPrinter;
class QTextDocument;
class QWidget;

// What the print module does for the program, behind the one function it exports: Qt's print
// support and what it brings are loaded with the module, on the first print or print dialog,
// not at start.
class PrintEngine {
public:
    virtual ~PrintEngine() = default;

    // The one printer of the run, as the dialog last set it up (else the system's default).
    virtual QPrinter& printer() = 0;
    // Shows the printer-choice dialog modally; true when the user chose to print.
    virtual bool execute() = 0;
    // As printImage and printText in media/printing.h, on printer().
    virtual void printImage(const QImage& bitmap) = 0;
    virtual void printText(const QTextDocument& document, const QString& title) = 0;
};

// The module's one export: a new engine whose dialog belongs to owner and bears the object
// name given; the caller owns it.
using PrintEngineMaker = PrintEngine* (*)(QWidget* owner, const QString& name);
inline constexpr char printEngineMakerName[] = "quintaralPrintEngine";
inline constexpr char printModuleName[] = "quintaral_print";
