// The RTF reader on a 1 MB document against unrtf --text on the same file, in the same run:
// reading into the document must be at least as fast as unrtf's conversion to plain text.
// With --shapes, the documents of hostile shapes instead (tens of thousands of fonts, a
// paragraph of short runs, one long word, one long paragraph, one long link instruction), each
// in a process of its own under a 3 GB address-space cap, against a plain document of the same
// size in the same run: time and peak memory as ratios, every case within 20 s and 1 GB. At 4 MB
// each is read and laid out at once (the views lay out in slices); at 40 MB read.

#include "bench/ratio_reporter.h"

#include "controls/rich_text.h"
#include "rtf/rtf_reader.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What word processors write: a header with fonts, colours and styles, then paragraphs of
// Portuguese text with escapes, Unicode, formatting groups, a link now and then and tables.
QByteArray makeDocument(qsizetype bytes)
{
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 "
        "Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}{\\f2\\fmodern\\fcharset238 "
        "Courier New CE;}}\r\n{\\colortbl;\\red0\\green0\\blue0;\\red200\\green0\\blue0;}"
        "\r\n{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}}"
        "{\\*\\generator bench;}{\\info{\\title Hist\\'f3ria}}\r\n";
    const QByteArray paragraph =
        "\\pard\\qj\\li360\\sa120\\f0\\fs22 A hist\\'f3ria do Brasil come\\'e7a muito antes "
        "de {\\b 1500}, com os povos que j\\'e1 viviam na terra; {\\i a chegada} dos "
        "portugueses mudou tudo \\emdash  e a {\\cf2 col\\'f4nia} cresceu ao longo da costa, "
        "\\ldblquote de norte a sul\\rdblquote .\\par\r\n";
    const QByteArray link = "\\pard\\f1\\fs24 Veja {\\field{\\*\\fldinst HYPERLINK "
                            "\"http://example.com/historia\"}{\\fldrslt {\\ul\\cf2 a "
                            "refer\\'eancia}}} e \\u8364? \\u20013?.\\par\r\n";
    const QByteArray table = "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Estado\\cell "
                             "Capital\\cell\\row\\trowd\\cellx3000\\cellx6000\\pard\\intbl "
                             "S\\'e3o Paulo\\cell S\\'e3o Paulo\\cell\\row\\pard\r\n";
    for (int n = 0; rtf.size() < bytes; ++n) {
        rtf += paragraph;
        if (n % 10 == 3)
            rtf += link;
        if (n % 25 == 7)
            rtf += table;
    }
    return rtf + "}\r\n";
}

QString documentPath;
QByteArray document;

void reader(benchmark::State& state)
{
    for (auto _ : state) {
        QFile file(documentPath);
        file.open(QIODevice::ReadOnly);
        QTextDocument text;
        readRtf(file.readAll(), text);
        benchmark::DoNotOptimize(text.characterCount());
    }
}

void richText(benchmark::State& state)
{
    RichText edit;
    for (auto _ : state) {
        edit.loadRtfFile(documentPath);
        benchmark::DoNotOptimize(edit.lineCount());
    }
}

void unrtf(benchmark::State& state)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (program.isEmpty()) {
        state.SkipWithError("unrtf is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, {QStringLiteral("--text"), documentPath});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            state.SkipWithError("unrtf failed");
    }
}

// Documents of a shape, grown to about bytes.
QByteArray fontsDocument(qsizetype bytes)
{
    QByteArray table = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    QByteArray text;
    for (int i = 0; table.size() + text.size() < bytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        table += "{\\f" + n + " Family " + n + ";}";
        text += "{\\f" + n + " x}";
    }
    return table + "}" + text + "\\par}";
}

QByteArray grown(const QByteArray& head, const QByteArray& part, const QByteArray& tail,
                 qsizetype bytes)
{
    QByteArray rtf = head;
    rtf.reserve(bytes + tail.size());
    while (rtf.size() < bytes)
        rtf += part;
    return rtf + tail;
}

const std::pair<const char*, std::function<QByteArray(qsizetype)>> shapes[] = {
    {"plain", makeDocument},
    {"fonts", fontsDocument},
    {"runs", [](qsizetype n) { return grown("{\\rtf1 ", "{\\b ab}{\\i cd }", "\\par}", n); }},
    {"long word", [](qsizetype n) { return grown("{\\rtf1 ", "abcdefgh", "\\par}", n); }},
    {"long paragraph", [](qsizetype n) { return grown("{\\rtf1 ", "palavra ", "\\par}", n); }},
    {"long link instruction",
     [](qsizetype n) {
         return grown("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK ", "a ", "}{\\fldrslt x}}\\par}", n);
     }},
};

struct Measure {
    double seconds = -1;
    long peakKb = -1;
    bool ended = false; // by itself, not by a signal
};

// One shape read and laid out in a child process under the address-space cap.
Measure measure(const std::function<QByteArray(qsizetype)>& make, qsizetype bytes, bool layout)
{
    std::fflush(stdout);
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const rlimit cap{3'000'000'000, 3'000'000'000};
        ::setrlimit(RLIMIT_AS, &cap);
        const QByteArray rtf = make(bytes);
        QElapsedTimer clock;
        clock.start();
        QTextDocument document;
        readRtf(rtf, document);
        if (layout) {
            document.setTextWidth(800);
            document.documentLayout()->blockBoundingRect(document.lastBlock());
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        (void)!::write(channel[1], &seconds, sizeof seconds);
        std::_Exit(0);
    }
    ::close(channel[1]);
    Measure m;
    if (::read(channel[0], &m.seconds, sizeof m.seconds) != sizeof m.seconds)
        m.seconds = -1;
    ::close(channel[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    m.peakKb = usage.ru_maxrss;
    m.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0 && m.seconds >= 0;
    return m;
}

int runShapes()
{
    int failed = 0;
    for (const auto& [bytes, layout] :
         {std::pair{qsizetype(4'000'000), true}, std::pair{qsizetype(40'000'000), false}}) {
        std::printf("\nshapes of %lld MB, %s (ratios against the plain one)\n",
                    static_cast<long long>(bytes / 1'000'000),
                    layout ? "read and laid out" : "read");
        Measure plain;
        for (const auto& [name, make] : shapes) {
            const Measure m = measure(make, bytes, layout);
            if (std::strcmp(name, "plain") == 0)
                plain = m;
            const bool within = m.ended && m.seconds <= 20 && m.peakKb <= 1'048'576;
            failed += !within;
            std::printf("%-22s %7.2f s %8ld kB   time %6.2fx  memory %5.2fx  %s\n", name, m.seconds,
                        m.peakKb, plain.seconds > 0 ? m.seconds / plain.seconds : 0.0,
                        plain.peakKb > 0 ? double(m.peakKb) / double(plain.peakKb) : 0.0,
                        within ? "" : "PAST 20 s / 1 GB OR KILLED");
        }
    }
    if (failed)
        std::fprintf(stderr, "%d shape(s) went past 20 s or 1 GB, or ended by a signal\n", failed);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--shapes") == 0)
        return runShapes();
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    documentPath = dir.filePath(QStringLiteral("1MB.rtf"));
    document = makeDocument(1'000'000);
    QFile file(documentPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(documentPath));
        return 1;
    }
    file.close();

    benchmark::RegisterBenchmark("reader/1MB", reader)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("richtext/1MB", richText)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("unrtf/1MB", unrtf)->UseRealTime()->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& s = reporter.seconds;
    if (reporter.has("reader/1MB") && reporter.has("unrtf/1MB")) {
        std::printf("\nratios (goal: reading into the document no slower than unrtf --text, "
                    "below 1)\n");
        std::printf("reader / unrtf   %.2f\n", s["reader/1MB"] / s["unrtf/1MB"]);
        if (reporter.has("richtext/1MB"))
            std::printf("control / unrtf  %.2f   (loaded into the rich-text control)\n",
                        s["richtext/1MB"] / s["unrtf/1MB"]);
    }
    benchmark::Shutdown();
    return 0;
}
