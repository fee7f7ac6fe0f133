// Speed of the picture load and the full-screen fit, as ratios against libjpeg's own decode
// of the same file (in process, the floor) and the djpeg program (the peer), in one run.

#include "bench/photo_maker.h"
#include "bench/ratio_reporter.h"

#include "media/picture_fit.h"
#include "media/jpeg_decoder.h"
#include "controls/picture_box.h"
#include "controls/picture_load.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <jpeglib.h>

extern char** environ;

namespace {

QString photoFolder;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void pictureLoad(benchmark::State& state, const BenchPhoto* photo)
{
    const QString path = benchPhotoPath(photoFolder, *photo);
    JpegDecoder loader;
    PictureBox box;
    box.resize(387, 345);
    box.setCenter(true);
    for (auto _ : state) {
        QImage current;
        loadPicture(loader, current, box, [&] { return path; });
        if (!box.hasPicture())
            state.SkipWithError("the picture did not load");
    }
}

void fullScreenFit(benchmark::State& state, const BenchPhoto* photo)
{
    JpegDecoder loader;
    loader.read(benchPhotoPath(photoFolder, *photo));
    const QImage current = loader.decode();
    PictureBox screen;
    screen.resize(1920, 1080);
    screen.setCenter(true);
    for (auto _ : state)
        fitIntoBox(current, screen);
}

// libjpeg alone, with the same settings, into one reused row: what any decoder must pay.
void libjpegDecode(benchmark::State& state, const BenchPhoto* photo)
{
    const QByteArray bytes = fileBytes(benchPhotoPath(photoFolder, *photo));
    std::vector<unsigned char> row;
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                     bytes.size());
        jpeg_read_header(&info, TRUE);
        info.dct_method = JDCT_ISLOW;
        info.do_fancy_upsampling = TRUE;
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        row.resize(size_t(info.output_width) * 3);
        JSAMPROW pointer = row.data();
        while (info.output_scanline < info.output_height)
            jpeg_read_scanlines(&info, &pointer, 1);
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(row.data());
    }
}

// The djpeg program decoding the same file, as a whole process.
void djpegProcess(benchmark::State& state, const BenchPhoto* photo)
{
    const std::string path = benchPhotoPath(photoFolder, *photo).toStdString();
    std::vector<std::string> words = {"djpeg", "-dct", "int", "-outfile", "/dev/null", path};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid;
        if (posix_spawn(&pid, "/usr/bin/djpeg", nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start /usr/bin/djpeg");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("djpeg failed");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // The photos come from the folder given as the argument, else are made for this run.
    QTemporaryDir made;
    photoFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : made.path();
    writeBenchPhotos(photoFolder);

    for (const BenchPhoto& photo : benchPhotos) {
        const std::string name = photo.name;
        benchmark::RegisterBenchmark(("load/" + name).c_str(), pictureLoad, &photo)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("fullscreen_fit/" + name).c_str(), fullScreenFit, &photo)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("libjpeg_decode/" + name).c_str(), libjpegDecode, &photo)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("djpeg/" + name).c_str(), djpegProcess, &photo)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nratios (goal: load within 1.15 x djpeg; libjpeg decode is the floor, into one "
                "reused row)\n");
    for (const BenchPhoto& photo : benchPhotos) {
        const std::string name = photo.name;
        auto& s = reporter.seconds;
        if (!s.count("load/" + name) || !s.count("djpeg/" + name)
            || !s.count("libjpeg_decode/" + name) || !s.count("fullscreen_fit/" + name))
            continue;
        const double load = s["load/" + name], fit = s["fullscreen_fit/" + name];
        const double djpeg = s["djpeg/" + name], floor = s["libjpeg_decode/" + name];
        std::printf(
            "%-5s load / djpeg %.3f   load / libjpeg decode %.3f   full-screen fit / djpeg %.3f   "
            "load + full-screen fit / djpeg %.3f\n",
            photo.name, load / djpeg, load / floor, fit / djpeg, (load + fit) / djpeg);
    }
    benchmark::Shutdown();
    return 0;
}
