// Each worst case of the title readers at 1 MB and at 10 MB, through the reader the program
// uses for it, and the ratio of the two times: about 10 for a reader whose work is linear in
// its input, below for one that stops at a limit, far above for one that is not bounded.

#include "bench/ratio_reporter.h"

#include "content/text_collection.h"
#include "media/jpeg_decoder.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "tests/support/hostile_titles.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

using Maker = std::function<QByteArray(qsizetype)>;
using Read = std::function<void(const QByteArray&)>;

// The RTF reader on the case, then the writer on what it read, as the extraction does.
void readAndWrite(const QByteArray& rtf)
{
    QTextDocument document;
    readRtf(rtf, document);
    benchmark::DoNotOptimize(writeRtf(document));
}

QTemporaryDir* folder = nullptr;

// The program's JPEG read and decode of the file; the decode fails at the scan limit.
void readPicture(const QByteArray& jpeg)
{
    const QString path = folder->filePath(QStringLiteral("a.jpg"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(jpeg);
    file.close();
    JpegDecoder decoder;
    try {
        decoder.read(path);
        benchmark::DoNotOptimize(decoder.decode());
    } catch (const std::exception&) {
    }
}

// The marker of 2,047 brackets searched in the collection's upper-cased copy.
void searchMarker(const QByteArray& collection)
{
    const std::string marker = std::string(2048, '[') + "]";
    benchmark::DoNotOptimize(TextCollection::findMarker(
        std::string_view(collection.constData(), size_t(collection.size())), marker));
}

struct Case {
    const char* name;
    Maker make;
    Read read;
};

const Case cases[] = {
    {"field-results", HostileTitles::repeatedFieldResults, readAndWrite},
    {"colour-per-run", HostileTitles::colourPerRun, readAndWrite},
    {"code-page-per-run", HostileTitles::codePagePerRun, readAndWrite},
    {"embedded-pictures",
     [](qsizetype bytes) { return HostileTitles::embeddedPictures(int(bytes / 250'000), 5500); },
     readAndWrite},
    {"bracket-marker", HostileTitles::bracketsBeforeTheSection, searchMarker},
    {"empty-scans", HostileTitles::emptyScans, readPicture},
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    folder = &dir;

    std::map<std::string, QByteArray> inputs;
    for (const Case& c : cases)
        for (const qsizetype megabytes : {1, 10}) {
            const std::string name = std::string(c.name) + "/" + std::to_string(megabytes) + "MB";
            inputs[name] = c.make(megabytes * 1'000'000);
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&inputs, name, read = c.read](benchmark::State& state) {
                                             for (auto _ : state)
                                                 read(inputs[name]);
                                         })
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nratios of 10 MB to 1 MB (linear: about 10; at a limit: below)\n");
    for (const Case& c : cases) {
        const std::string name(c.name);
        if (reporter.has(name + "/1MB") && reporter.has(name + "/10MB"))
            std::printf("%-18s %6.1f\n", c.name,
                        reporter.seconds[name + "/10MB"] / reporter.seconds[name + "/1MB"]);
    }
    benchmark::Shutdown();
    return 0;
}
