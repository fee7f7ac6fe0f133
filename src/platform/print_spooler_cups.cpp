#include "print_spooler.h"

#include "error.h"

#include <QPrinter>
#include <cups/cups.h>

namespace {

// A printer instance ("name/instance") is a queue of its own to the user, one to CUPS.
QByteArray queueName(const QPrinter& printer)
{
    return printer.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
}

bool printsThroughCups(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

} // namespace

void PrintSpooler::checkAccepting(const QPrinter& printer)
{
    if (!printsThroughCups(printer))
        return;
    const QByteArray name = queueName(printer);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        throw Error(QStringLiteral("A impressora \"%1\" não foi encontrada: %2")
                        .arg(printer.printerName(), QString::fromUtf8(cupsLastErrorString())));
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    if (refuses)
        throw Error(QStringLiteral("A impressora \"%1\" não está aceitando trabalhos")
                        .arg(printer.printerName()));
}

void PrintSpooler::checkHandedOver(const QPrinter& printer)
{
    if (!printsThroughCups(printer))
        return;
    // Qt hands the finished document to CUPS as the last request of this thread and ignores
    // the answer; the answer is still there to read.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw Error(QStringLiteral("A impressora \"%1\" recusou o trabalho: %2")
                        .arg(printer.printerName(), QString::fromUtf8(cupsLastErrorString())));
}
