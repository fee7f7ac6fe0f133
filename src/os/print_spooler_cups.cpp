#include "os/print_spooler.h"

#include "base/error.h"

#include <QLibrary>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <cups/cups.h>

namespace {

// The CUPS client is loaded by the first print that needs it, not at start-up: with what it
// brings along (TLS, Kerberos, service discovery) it would cost every start its loading time.
// It is the same library Qt's print support loads, so its answers are those Qt's requests got.
struct CupsClient {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
};

template <class Function> void resolve(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
}

// Null without a CUPS client on the system: then Qt has no CUPS queue to print on either.
const CupsClient* cupsClient()
{
    static const CupsClient client = [] {
        CupsClient c;
        QLibrary library(QStringLiteral("cups"), 2);
        if (!library.load())
            return c;
        resolve(library, "cupsGetNamedDest", c.getNamedDest);
        resolve(library, "cupsGetOption", c.getOption);
        resolve(library, "cupsFreeDests", c.freeDests);
        resolve(library, "cupsLastError", c.lastError);
        resolve(library, "cupsLastErrorString", c.lastErrorString);
        return c;
    }();
    const bool complete = client.getNamedDest && client.getOption && client.freeDests
                          && client.lastError && client.lastErrorString;
    return complete ? &client : nullptr;
}

// A printer instance ("name/instance") is a queue of its own to the user, one to CUPS.
QByteArray queueName(const QPrinter& printer)
{
    return printer.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
}

bool printsThroughCups(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

// Qt's CUPS engine keeps the options it hands to CUPS under this key of its own, as name and value
// one after the other; its print dialog puts a page range and a page set there.
constexpr auto cupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

void PrintSpooler::clearPageChoice(QPrinter& printer)
{
    QPrintEngine* engine = printer.printEngine();
    const QStringList options = engine->property(cupsOptionsKey).toStringList();
    QStringList kept;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == QLatin1String("page-ranges") || options[i] == QLatin1String("page-set"))
            continue;
        kept << options[i] << options[i + 1];
    }
    if (kept.size() != options.size())
        engine->setProperty(cupsOptionsKey, kept);
}

void PrintSpooler::checkAccepting(const QPrinter& printer)
{
    const CupsClient* cups = cupsClient();
    if (!cups || !printsThroughCups(printer))
        return;
    const QByteArray name = queueName(printer);
    cups_dest_t* dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        throw Error(QStringLiteral("A impressora \"%1\" não foi encontrada: %2")
                        .arg(printer.printerName(), QString::fromUtf8(cups->lastErrorString())));
    const char* accepting =
        cups->getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
    cups->freeDests(1, dest);
    if (refuses)
        throw Error(QStringLiteral("A impressora \"%1\" não está aceitando trabalhos")
                        .arg(printer.printerName()));
}

void PrintSpooler::checkHandedOver(const QPrinter& printer)
{
    const CupsClient* cups = cupsClient();
    if (!cups || !printsThroughCups(printer))
        return;
    // Qt hands the finished document to CUPS as the last request of this thread and ignores
    // the answer; the answer is still there to read.
    if (cups->lastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw Error(QStringLiteral("A impressora \"%1\" recusou o trabalho: %2")
                        .arg(printer.printerName(), QString::fromUtf8(cups->lastErrorString())));
}
