// Draws the title's art and builds the sample data folder, at build time.
//   make_art art <folder>                      the pictures the program embeds
//   make_art data <sources> <outlines.svg> <folder>
//                                              the data folder beside the program, from the
//                                              title's sources and the states' outlines
//   make_art icon <size> <file.png>            the program's icon for the desktop's menus

#include "content/catalog.h"
#include "base/cp1252_qt.h"
#include "content/path_qt.h"
#include "content/title_layout.h"
#include "rtf/rtf_writer.h"
#include "title/art/collection.h"
#include "title/art/engraving.h"
#include "title/art/flags.h"
#include "title/art/historic.h"
#include "title/art/maps.h"
#include "title/art/outlines.h"
#include "title/art/scenes.h"
#include "title/art/title_art.h"
#include "title/art/art_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSet>
#include <QStringDecoder>
#include <QTextDocument>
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

bool save(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    if (image.save(path, format, quality))
        return true;
    fail(QStringLiteral("cannot write %1").arg(path));
    return false;
}

// A piece of the program's art: a PNG to look at, and the form the program embeds.
bool saveArt(const QImage& image, const QDir& dir, const QString& name)
{
    const QString raw = dir.filePath(name + QStringLiteral(".art"));
    if (!save(image, dir.filePath(name + QStringLiteral(".png")), "PNG"))
        return false;
    if (ArtResources::write(image, raw))
        return true;
    fail(QStringLiteral("cannot write %1").arg(raw));
    return false;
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

// A quarter of a second of silence: the sound that stops any sound still playing.
bool writeSilence(const QString& path)
{
    constexpr quint32 rate = 22050, samples = rate / 4, bytes = samples * 2;
    QByteArray wav;
    auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](quint16 v) {
        wav.append(char(v & 0xff));
        wav.append(char(v >> 8));
    };
    wav.append("RIFF");
    u32(36 + bytes);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(bytes);
    wav.append(QByteArray(bytes, '\0'));
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(wav) == wav.size()
           && out.flush();
}

bool readUtf8(const QString& path, QString& text)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(in.readAll());
    return !utf8.hasError();
}

// The text collection: the reference text, then each hymn of the catalogue's list under its
// name, its source being texts/hino<n>.txt.
int makeCollection(const QString& sources, const QDir& dir)
{
    std::vector<Collection::Section> sections;
    QString text;
    const QString reference = sources + QStringLiteral("/texts/referencia.txt");
    if (!readUtf8(reference, text))
        return fail(QStringLiteral("cannot read %1 as UTF-8").arg(reference));
    sections.push_back({layoutName(TitleLayout::referenceSection), text});
    Catalog catalog;
    catalog.OpenCatalog(filesystemPath(dir.filePath(layoutName(TitleLayout::catalogueFile))));
    int n = 1;
    for (const std::string& hymn :
         catalog.ReadNumberedList(TitleLayout::hymns.section, TitleLayout::hymns.word)) {
        const QString source = sources + QStringLiteral("/texts/hino%1.txt").arg(n++);
        if (!readUtf8(source, text))
            return fail(QStringLiteral("cannot read %1 as UTF-8").arg(source));
        sections.push_back({fromCp1252(hymn), text});
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QString error;
    if (!Collection::build(sections, document, error))
        return fail(error);
    const QByteArray rtf = writeRtf(document);
    QFile out(dir.filePath(layoutName(TitleLayout::textCollectionFile)));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(rtf) != rtf.size()
        || !out.flush())
        return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    return 0;
}

// The catalogue's picture names (its picture file keys), so a missing recipe fails the build.
QSet<QString> namedPictures(const QString& catalogue)
{
    QSet<QString> names;
    for (const QString& line : catalogue.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0
            && line.left(eq).trimmed().startsWith(layoutName(TitleLayout::pictureFileWord),
                                                  Qt::CaseInsensitive))
            names.insert(line.mid(eq + 1).trimmed().toLower());
    }
    return names;
}

// One picture of the data folder: where it goes, how it is drawn, its JPEG quality.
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
            QBuffer buffer(&encoded[i]);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "JPG");
            writer.setQuality(jobs[i].quality);
            if (!writer.write(jobs[i].draw()))
                encoded[i].clear();
        }
    };
    // A few threads: the build runs beside other jobs, and each picture takes tens of megabytes.
    std::vector<std::thread> threads(size_t(std::clamp(QThread::idealThreadCount(), 1, 4)));
    for (std::thread& t : threads)
        t = std::thread(work);
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < jobs.size(); ++i) {
        QFile out(jobs[i].path);
        if (encoded[i].isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(encoded[i]) != encoded[i].size() || !out.flush()) {
            fail(QStringLiteral("cannot write %1").arg(jobs[i].path));
            return false;
        }
    }
    return true;
}

int makeData(const QString& sources, const QString& outlinesFile, const QString& folder)
{
    const QString source =
        sources + QStringLiteral("/data/") + layoutName(TitleLayout::catalogueFile);
    std::vector<StateOutline> outlines;
    QString error;
    if (!readOutlines(outlinesFile, outlines, error))
        return fail(error);

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(source));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(in.readAll());
    if (utf8.hasError())
        return fail(QStringLiteral("%1 is not UTF-8").arg(source));
    text.remove(QLatin1Char('\r'));

    // Profile files on the title's platform use CRLF line ends.
    const QString shipped = QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const std::string bytes = toCp1252(shipped);
    // A character the code page lacks comes back as "?": refuse it rather than ship it so.
    const QString back = fromCp1252(bytes);
    for (qsizetype i = 0; i < shipped.size(); ++i) {
        if (back[i] != shipped[i])
            return fail(QStringLiteral("%1: character U+%2 has no place in Windows-1252")
                            .arg(source)
                            .arg(shipped[i].unicode(), 4, 16, QLatin1Char('0')));
    }
    const QByteArray encoded(bytes.data(), qsizetype(bytes.size()));

    const QDir dir(folder);
    const QString pictureFolder = layoutName(TitleLayout::pictureFolder);
    const QString historicFolder = layoutName(TitleLayout::historicPictures.opened);
    const QString illustrationFolder = layoutName(TitleLayout::illustrations.opened);
    for (const QString& sub : {pictureFolder, historicFolder, illustrationFolder,
                               layoutName(TitleLayout::soundFolder)}) {
        if (!dir.mkpath(sub))
            return fail(QStringLiteral("cannot create %1").arg(dir.filePath(sub)));
    }
    QFile out(dir.filePath(layoutName(TitleLayout::catalogueFile)));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(encoded) != encoded.size() || !out.flush())
        return fail(QStringLiteral("cannot write %1").arg(out.fileName()));

    QSet<QString> missing = namedPictures(text);
    std::vector<Scenes::Picture> pictures = Scenes::pictures();
    for (Scenes::Picture& map : Maps::pictures(outlines))
        pictures.push_back(std::move(map));
    for (Scenes::Picture& flag : Flags::pictures())
        pictures.push_back(std::move(flag));
    std::vector<Job> jobs;
    for (const Scenes::Picture& picture : pictures) {
        missing.remove(picture.file.toLower());
        jobs.push_back({dir.filePath(pictureFolder + u'/' + picture.file),
                        [&picture] { return Scenes::render(picture); }, 88});
    }
    const std::vector<Historic::Plate> historic = Historic::historicImages();
    const std::vector<Historic::Plate> plates = Historic::travelBookPlates();
    for (const auto& [sub, list] :
         {std::pair{historicFolder, &historic}, std::pair{illustrationFolder, &plates}}) {
        for (const Historic::Plate& plate : *list)
            jobs.push_back({dir.filePath(sub + u'/' + plate.file), plate.draw, 85});
    }
    if (!drawAll(jobs))
        return 1;
    if (makeCollection(sources, dir) != 0)
        return 1;
    const QString silence = dir.filePath(layoutName(TitleLayout::silenceFile));
    if (!writeSilence(silence))
        return fail(QStringLiteral("cannot write %1").arg(silence));
    if (!missing.isEmpty())
        return fail(QStringLiteral("the catalogue names pictures nobody draws: %1")
                        .arg(QStringList(missing.values()).join(QLatin1String(", "))));
    return 0;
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
    if (args.size() == 5 && args[1] == QLatin1String("data"))
        return makeData(args[2], args[3], args[4]);
    if (args.size() == 4 && args[1] == QLatin1String("icon"))
        return makeIcon(args[2], args[3]);
    return fail(QStringLiteral("usage: make_art art <folder> | make_art data <sources> "
                               "<outlines.svg> <folder> | make_art icon <size> <file.png>"));
}
