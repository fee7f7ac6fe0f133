// Draws the title's art at build time.
//   make_art art <folder>                      the pictures the program embeds
//   make_art pictures <outlines.svg> <folder>  the sample title's pictures, into the folders of
//                                              its source that its manifest names them in
//   make_art icon <size> <file.png>            the program's icon for the desktop's menus

#include "content/title_layout.h"
#include "title/art/engraving.h"
#include "title/art/flags.h"
#include "title/art/historic.h"
#include "title/art/maps.h"
#include "title/art/outlines.h"
#include "title/art/scenes.h"
#include "title/art/title_art.h"
#include "title/art/art_writer.h"
#include "base/error.h"
#include "base/whole_file.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

// A name of the title's layout (plain ASCII) as Qt takes it.
QString layoutName(std::string_view name)
{
    return QString::fromLatin1(name);
}

int fail(const QString& message)
{
    std::fprintf(stderr, "make_art: %s\n", qPrintable(message));
    return 1;
}

// Writes the file whole, or says why not.
bool write(const QString& path, const QByteArray& bytes)
{
    try {
        writeWholeFile(path, bytes);
        return true;
    } catch (const Error& e) {
        fail(e.text());
        return false;
    }
}

// The picture in a form Qt writes (PNG, JPEG); empty when it cannot encode it.
QByteArray encodedAs(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        bytes.clear();
    return bytes;
}

bool save(const QImage& image, const QString& path, const char* format)
{
    const QByteArray bytes = encodedAs(image, format);
    if (!bytes.isEmpty())
        return write(path, bytes);
    fail(QStringLiteral("cannot encode %1").arg(path));
    return false;
}

// A piece of the program's art: a PNG to look at, and the form the program embeds.
bool saveArt(const QImage& image, const QDir& dir, const QString& name)
{
    const QString raw = dir.filePath(name + QStringLiteral(".art"));
    if (!save(image, dir.filePath(name + QStringLiteral(".png")), "PNG"))
        return false;
    return write(raw, ArtResources::encoded(image));
}

int makeArt(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create %1").arg(folder));
    const QDir dir(folder);
    const QImage plate = Engraving::drawBay();
    // The background must be true colour without alpha, as the window expects.
    const bool ok =
        saveArt(TitleArt::background(plate).convertToFormat(QImage::Format_RGB888), dir, "fundo")
        // The faded plate lies behind the panels' controls, which would cut its caption.
        && saveArt(
            Engraving::fade(Engraving::drawBay(false), 0.24).convertToFormat(QImage::Format_RGB888),
            dir, "conheca")
        && saveArt(TitleArt::pictureButton(QStringLiteral("Papel de Parede")), dir,
                   "button_wallpaper")
        && saveArt(TitleArt::pictureButton(QStringLiteral("Copiar")), dir, "button_copiar")
        && saveArt(TitleArt::pictureButton(QStringLiteral("Imprimir")), dir, "button_imprimir")
        && saveArt(TitleArt::pictureButton(QStringLiteral("Ouvir Som")), dir, "button_ouvir")
        && saveArt(TitleArt::pictureButton(QStringLiteral("Parar")), dir, "button_parar")
        && saveArt(TitleArt::pictureButton(QStringLiteral("Sobre o autor")), dir, "button_autor")
        && saveArt(TitleArt::handCursor(), dir, "mao") && saveArt(TitleArt::icon(32), dir, "icon")
        && saveArt(TitleArt::icon(256), dir, "icon_256");
    return ok ? 0 : 1;
}

int makeIcon(const QString& sizeArgument, const QString& file)
{
    bool ok = false;
    const int size = sizeArgument.toInt(&ok);
    // The icon is drawn at 256 pixels; larger would only blur it.
    if (!ok || size < 16 || size > 256)
        return fail(QStringLiteral("icon size %1 is not from 16 to 256").arg(sizeArgument));
    return save(TitleArt::icon(size), file, "PNG") ? 0 : 1;
}

// One picture of the sample title: where it goes, how it is drawn, its JPEG quality.
struct Job {
    QString path;
    std::function<QImage()> draw;
    int quality;
};

// Draws and encodes the pictures on several processors, then writes them in order. Each picture
// seeds its own generator from its name, so the files are the same however the work is shared.
bool drawAll(const std::vector<Job>& jobs)
{
    std::vector<QByteArray> encoded(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            encoded[i] = encodedAs(jobs[i].draw(), "JPG", jobs[i].quality);
        }
    };
    // A few threads: the build runs beside other jobs, and each picture takes tens of megabytes.
    std::vector<std::thread> threads(size_t(std::clamp(QThread::idealThreadCount(), 1, 4)));
    for (std::thread& t : threads)
        t = std::thread(work);
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (encoded[i].isEmpty()) {
            fail(QStringLiteral("cannot encode %1").arg(jobs[i].path));
            return false;
        }
        if (!write(jobs[i].path, encoded[i]))
            return false;
    }
    return true;
}

// The pictures of the sample title, in the folders of its source: the states', the maps and the
// flags in imagens/, the historic images and the travel-book plates in folders of their own.
int makePictures(const QString& outlinesFile, const QString& folder)
{
    std::vector<StateOutline> outlines;
    QString error;
    if (!readOutlines(outlinesFile, outlines, error))
        return fail(error);
    const QDir dir(folder);
    const QString pictureFolder = layoutName(TitleLayout::pictureFolder);
    const QString historicFolder = layoutName(TitleLayout::historicPictures.opened);
    const QString illustrationFolder = layoutName(TitleLayout::illustrations.opened);
    for (const QString& sub : {pictureFolder, historicFolder, illustrationFolder}) {
        if (!dir.mkpath(sub))
            return fail(QStringLiteral("cannot create %1").arg(dir.filePath(sub)));
    }
    std::vector<Scenes::Picture> pictures = Scenes::pictures();
    for (Scenes::Picture& map : Maps::pictures(outlines))
        pictures.push_back(std::move(map));
    for (Scenes::Picture& flag : Flags::pictures())
        pictures.push_back(std::move(flag));
    std::vector<Job> jobs;
    for (const Scenes::Picture& picture : pictures)
        jobs.push_back({dir.filePath(pictureFolder + u'/' + picture.file),
                        [&picture] { return Scenes::render(picture); }, 88});
    const std::vector<Historic::Plate> historic = Historic::historicImages();
    const std::vector<Historic::Plate> plates = Historic::travelBookPlates();
    for (const auto& [sub, list] :
         {std::pair{historicFolder, &historic}, std::pair{illustrationFolder, &plates}}) {
        for (const Historic::Plate& plate : *list)
            jobs.push_back({dir.filePath(sub + u'/' + plate.file), plate.draw, 85});
    }
    return drawAll(jobs) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs fonts but no screen: the build machine may have none.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("art"))
        return makeArt(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("pictures"))
        return makePictures(args[2], args[3]);
    if (args.size() == 4 && args[1] == QLatin1String("icon"))
        return makeIcon(args[2], args[3]);
    return fail(QStringLiteral("usage: make_art art <folder> | make_art pictures <outlines.svg> "
                               "<folder> | make_art icon <size> <file.png>"));
}
