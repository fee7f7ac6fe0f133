// Section extraction on a small and a very large text collection: the time must grow with the
// collection no faster than one search of it does. The floor is a plain search of the
// upper-cased marker in the upper-cased collection, measured in the same run.

#include "bench/ratio_reporter.h"

#include "base/cp1252.h"
#include "content/path_qt.h"
#include "content/text_collection.h"
#include "controls/rich_text.h"
#include "tests/support/temp_data_folder.h"
#include "ui/text_sections.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Collection {
    const char* name;
    size_t bytes;
};
const Collection collections[] = {{"200KB", 200'000}, {"20MB", 20'000'000}};

// Sections of ordinary text, escapes and formatting included; the one extracted comes last, so
// that the search runs through the whole collection.
QString makeCollection(size_t bytes)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n");
    const QString paragraph = QStringLiteral("A cole\\'e7\\'e3o guarda {\\b textos} longos, com "
                                             "{\\i acentos} e par\\'e1grafos.\\par\r\n");
    for (int section = 0; size_t(rtf.size()) < bytes; ++section) {
        rtf += QStringLiteral("[Se\\'e7\\'e3o %1]\\par\r\n").arg(section);
        for (int line = 0; line < 20; ++line)
            rtf += paragraph;
    }
    rtf += QStringLiteral("[Hino da Independ\\'eancia]\\par\r\n\\par\r\n") + paragraph + paragraph
           + QStringLiteral("}\r\n");
    return rtf;
}

// The collection as the views cut it, and its upper-cased copy for the floor.
struct Title {
    TempDataFolder data;
    RichText LoadTexto;
    TextSections sections;
    std::string upper;
};
std::unique_ptr<Title> titles[std::size(collections)];

void extract(benchmark::State& state, size_t which)
{
    Title& title = *titles[which];
    for (auto _ : state) {
        title.sections.ExtractSection(QStringLiteral("Hino da Independência"));
        if (title.LoadTexto.lineCount() != 2)
            state.SkipWithError("the section was not found");
    }
}

void searchFloor(benchmark::State& state, size_t which)
{
    const Title& title = *titles[which];
    const std::string marker = "[HINO DA INDEPEND\\'EANCIA]";
    for (auto _ : state)
        benchmark::DoNotOptimize(title.upper.find(marker));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    for (size_t i = 0; i < std::size(collections); ++i) {
        titles[i] = std::make_unique<Title>();
        titles[i]->data.writeCollection(makeCollection(collections[i].bytes));
        const auto file = filesystemPath(titles[i]->data.filePath(QStringLiteral("quintaral.rtf")));
        titles[i]->sections.LoadTextCollection(file);
        titles[i]->sections.setLoadTexto(titles[i]->LoadTexto);
        titles[i]->upper = upperCp1252(TextCollection::readRaw(file));
        const std::string name = collections[i].name;
        benchmark::RegisterBenchmark(("extract/" + name).c_str(), extract, i)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("search/" + name).c_str(), searchFloor, i)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& s = reporter.seconds;
    if (reporter.has("extract/200KB") && reporter.has("extract/20MB") && reporter.has("search/20MB")
        && reporter.has("search/200KB")) {
        std::printf(
            "\nratios (goal: extraction grows linearly with the collection, as the search)\n");
        std::printf("extract 20 MB / 200 KB %.1f   (collection 100 x, search alone %.1f x)\n",
                    s["extract/20MB"] / s["extract/200KB"], s["search/20MB"] / s["search/200KB"]);
        std::printf("extract / search: 200 KB %.2f   20 MB %.2f\n",
                    s["extract/200KB"] / s["search/200KB"], s["extract/20MB"] / s["search/20MB"]);
    }
    titles[0].reset();
    titles[1].reset();
    benchmark::Shutdown();
    return 0;
}
