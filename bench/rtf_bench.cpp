// The RTF reader on a 1 MB document against unrtf --text on the same file, in the same run:
// reading into the document must be at least as fast as unrtf's conversion to plain text.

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

#include <cstdio>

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
