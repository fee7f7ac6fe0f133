// quintaral-make as title makers run it: the real executable on title sources made here, each
// problem with its message and place; the conversions of pictures and sounds; the example
// source; the sample title unpacked and made again; a run killed half way.

#include "tests/support/jpeg_maker.h"
#include "tests/support/sound_maker.h"

#include "content/catalog.h"
#include "base/cp1252_qt.h"
#include "content/folder_listing.h"
#include "content/path_qt.h"
#include "content/title_layout.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <csignal>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome run(const char* program, const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromUtf8(program), arguments);
    EXPECT_TRUE(process.waitForFinished(300000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Outcome make(const QStringList& arguments)
{
    return run(QUINTARAL_MAKE, arguments);
}

QStringList linesOf(const QString& text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below folder, relative, with its bytes.
std::map<QString, QByteArray> filesIn(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = read(path);
    }
    return files;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

const QByteArray picture = makeJpeg(framedPicture({64, 48}, Qt::darkGreen));

// A small source that makes a clean title: one state with one picture, the reference text.
const char* const goodManifest = R"(referencia = "textos/referencia.md"

[[estado]]
codigo = "AM"
nome = "Amazonas"
conectivo = "do"

[[estado.figura]]
legenda = "Encontro das águas"
arquivo = "fotos/am01.jpg"
)";

void writeGoodSource(const QString& source, const QByteArray& manifest = goodManifest)
{
    write(source + QStringLiteral("/titulo.toml"), manifest);
    write(source + QStringLiteral("/fotos/am01.jpg"), picture);
    write(source + QStringLiteral("/textos/referencia.md"), "# Amazonas\n\nO maior estado.\n");
}

} // namespace

// Each problem a source can hold, with the line quintaral-make prints for it: the file, the
// line and column in it, and what is wrong. Nothing is written for any of them.
TEST(MakeProblems, EachNamesItsPlaceAndNothingIsWritten)
{
    struct Case {
        const char* what;
        QByteArray manifest; // after the good one's reference line
        std::vector<std::pair<const char*, QByteArray>> files;
        const char* line;
    };
    const QByteArray hugeHeader = [] {
        // A JPEG whose frame header asks for 12,000 × 10,000 pixels.
        QByteArray bytes = makeJpeg(framedPicture({8, 8}, Qt::blue));
        const qsizetype sof = bytes.indexOf("\xFF\xC0");
        bytes[sof + 5] = char(10000 >> 8);
        bytes[sof + 6] = char(10000 & 0xff);
        bytes[sof + 7] = char(12000 >> 8);
        bytes[sof + 8] = char(12000 & 0xff);
        return bytes;
    }();
    const QByteArray whole = makeJpeg(framedPicture({200, 150}, Qt::darkRed));
    const std::vector<Case> cases = {
        {"a TOML error", "[[mapa]\nnome = \"x\"\n", {},
         "titulo.toml:3:8: Error while parsing table header: expected ']', saw '\\n'"},
        {"an unknown key", "[[mapa]]\nnome = \"Brasil\"\narqivo = \"fotos/am01.jpg\"\n", {},
         "titulo.toml:5:1: map 1 has no key \"arqivo\"; it takes \"nome\", \"arquivo\""},
        {"a missing key", "[[mapa]]\nnome = \"Brasil\"\n", {}, "titulo.toml:3:1: map 1 has no \"arquivo\""},
        {"a value of another type", "[[mapa]]\nnome = 7\narquivo = \"fotos/am01.jpg\"\n", {},
         "titulo.toml:4:8: \"nome\" of map 1 must be a text in quotes"},
        {"a character Windows-1252 lacks",
         "[[mapa]]\nnome = \"Brasil → norte\"\narquivo = \"fotos/am01.jpg\"\n", {},
         "titulo.toml:4:8: the character \"→\" (U+2192) has no place in Windows-1252, the "
         "catalogue's code page"},
        {"a line break in a caption",
         "[[mapa]]\nnome = \"\"\"Brasil\nnorte\"\"\"\narquivo = \"fotos/am01.jpg\"\n", {},
         "titulo.toml:4:8: a line break: a catalogue value is one line"},
        {"an empty item", "[[mapa]]\nnome = \"\"\narquivo = \"fotos/am01.jpg\"\n", {},
         "titulo.toml:4:8: the text is empty: an empty item ends its list"},
        {"a blank around a caption", "[[mapa]]\nnome = \"Brasil \"\narquivo = \"fotos/am01.jpg\"\n",
         {}, "titulo.toml:4:8: the text begins or ends with a blank, which the catalogue drops"},
        {"a state code with \"=\"",
         "[[estado]]\ncodigo = \"A=B\"\nnome = \"Bahia\"\n[[estado.figura]]\nlegenda = \"x\"\n"
         "arquivo = \"fotos/am01.jpg\"\n",
         {}, "titulo.toml:4:10: a key cannot hold \"=\""},
        {"a state given twice",
         "[[estado]]\ncodigo = \"BA\"\nnome = \"amazonas\"\n", {},
         "titulo.toml:9:8: the state name \"Amazonas\" is given already at line 5 (letter case "
         "aside)"},
        {"a state named as a section the views read",
         "[[estado]]\ncodigo = \"BA\"\nnome = \"Mapas\"\n", {},
         "titulo.toml:5:8: the state name \"Mapas\" is the name of a section the views read already"},
        {"a hymn with a bracket", "[[hino]]\nnome = \"Hino [velho]\"\narquivo = \"textos/hino.md\"\n",
         {{"textos/hino.md", "Letra.\n"}},
         "titulo.toml:4:8: a hymn's name is the key of its text, and a key holds no \"[\" or \"]\""},
        {"a missing file", "[[mapa]]\nnome = \"Brasil\"\narquivo = \"fotos/mapa.jpg\"\n", {},
         "titulo.toml:5:11: the file \"fotos/mapa.jpg\" is missing"},
        {"a folder where a file should be", "[[mapa]]\nnome = \"Brasil\"\narquivo = \"fotos\"\n",
         {}, "titulo.toml:5:11: \"fotos\" is not a file"},
        {"a text that is not UTF-8", "[[hino]]\nnome = \"Hino\"\narquivo = \"textos/hino.md\"\n",
         {{"textos/hino.md", "Can\xe7\xe3o\n"}},
         "titulo.toml:5:11: the file \"textos/hino.md\" is not UTF-8 text"},
        {"a picture in a text", "[[hino]]\nnome = \"Hino\"\narquivo = \"textos/hino.md\"\n",
         {{"textos/hino.md", "# Hino\n\nLetra.\n\nVeja ![a bandeira](b.png) aqui.\n"}},
         "textos/hino.md:5: a picture: the text collection holds no pictures"},
        {"raw HTML in a text", "[[hino]]\nnome = \"Hino\"\narquivo = \"textos/hino.md\"\n",
         {{"textos/hino.md", "Letra\nem <b>negrito</b>.\n"}},
         "textos/hino.md:2: raw HTML: the text collection cannot carry it"},
        {"a table in a text", "[[hino]]\nnome = \"Hino\"\narquivo = \"textos/hino.md\"\n",
         {{"textos/hino.md", "Letra.\n\n| a | b |\n|---|---|\n| 1 | 2 |\n"}},
         "textos/hino.md:3: a table: the views cannot show it"},
        {"a rule in a text", "[[hino]]\nnome = \"Hino\"\narquivo = \"textos/hino.md\"\n",
         {{"textos/hino.md", "Letra.\n\n---\n\nMais.\n"}},
         "textos/hino.md:3: a horizontal rule: the views cannot show it"},
        {"a square bracket in a text", "[[hino]]\nnome = \"Hino\"\narquivo = \"textos/hino.md\"\n",
         {{"textos/hino.md", "Letra.\n\nUm [sic] aqui.\n"}},
         "textos/hino.md:3: a square bracket: in the text collection it would end the section"},
        {"a picture over the program's limits",
         "[[mapa]]\nnome = \"Brasil\"\narquivo = \"fotos/enorme.jpg\"\n", {{"fotos/enorme.jpg", hugeHeader}},
         "titulo.toml:5:11: \"fotos/enorme.jpg\": it is 12000 × 10000 pixels, over the program's "
         "limit of 100 megapixels"},
        {"a truncated JPEG", "[[mapa]]\nnome = \"Brasil\"\narquivo = \"fotos/cortada.jpg\"\n",
         {{"fotos/cortada.jpg", whole.left(whole.size() / 2)}},
         "titulo.toml:5:11: \"fotos/cortada.jpg\": it is damaged, and the program would show it "
         "grey or in part (Premature end of JPEG file)"},
        {"a file that is no picture", "[[mapa]]\nnome = \"Brasil\"\narquivo = \"fotos/mapa.png\"\n",
         {{"fotos/mapa.png", "not a picture at all"}},
         "titulo.toml:5:11: \"fotos/mapa.png\": it is no picture (JPEG, PNG or another format Qt "
         "reads)"},
        {"a file that is no sound", "[[som]]\ntitulo = \"Discurso\"\narquivo = \"sons/fala.ogg\"\n",
         {{"sons/fala.ogg", "not a sound at all"}},
         "titulo.toml:5:11: \"sons/fala.ogg\": it is no sound that can be read here (Format not "
         "recognised.)"},
        {"two files of one name",
         "[[mapa]]\nnome = \"Brasil\"\narquivo = \"fotos/AM01.png\"\n", {{"fotos/AM01.png", picture}},
         "titulo.toml:5:11: the title would hold \"imagens/AM01.jpg\" twice: line 14 names another "
         "file of that name"},
        {"historic images out of name order",
         "[[imagem_historica]]\nlegenda = \"Depois\"\narquivo = \"fotos/b.jpg\"\n"
         "[[imagem_historica]]\nlegenda = \"Antes\"\narquivo = \"fotos/a.jpg\"\n",
         {{"fotos/a.jpg", picture}, {"fotos/b.jpg", picture}},
         "titulo.toml:5:11: the views list \"imagens historicas\" in name order, where \"b.jpg\" "
         "comes in place 2, not 1: name the files so that they sort as the manifest lists them"},
        {"a finding of the checker in what was made",
         "[[estado]]\ncodigo = \"BA\"\nnome = \"Bahia\"\n", {},
         "dados/quintaral.ini:2: [estados] BA: the state \"Bahia\" has no pictures: its section "
         "has no \"Paisagem1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QTemporaryDir work;
        const QString source = work.filePath(QStringLiteral("fonte"));
        // The good manifest's reference line first, the case's own lines after it: line 3 on.
        QByteArray manifest = QByteArray(goodManifest);
        const qsizetype afterReference = manifest.indexOf('\n') + 1;
        manifest.insert(afterReference, "\n" + c.manifest);
        writeGoodSource(source, manifest);
        for (const auto& [name, bytes] : c.files)
            write(source + u'/' + QString::fromUtf8(name), bytes);
        const QString dados = work.filePath(QStringLiteral("dados"));
        const Outcome outcome = make({source, dados});
        EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
        EXPECT_TRUE(linesOf(outcome.err).contains(QString::fromUtf8(c.line)))
            << "expected: " << c.line << "\ngot:\n" << outcome.err.toStdString();
        EXPECT_EQ(entriesOf(work.path()), QStringList{QStringLiteral("fonte")});
    }
}

TEST(MakeProblems, ASourceOrDestinationThatCannotBeUsedExitsWithTwo)
{
    const QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("fonte"));
    writeGoodSource(source);
    write(work.filePath(QStringLiteral("arquivo")), "a file");
    write(work.filePath(QStringLiteral("outra/nota.txt")), "someone's notes");
    write(work.filePath(QStringLiteral("vazia/.keep")), "");
    QFile::remove(work.filePath(QStringLiteral("vazia/.keep")));
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{work.filePath(QStringLiteral("nenhuma")), work.filePath(QStringLiteral("dados"))},
         "the source folder"},
        {{work.filePath(QStringLiteral("outra")), work.filePath(QStringLiteral("dados"))},
         "has no readable titulo.toml"},
        {{source, work.filePath(QStringLiteral("arquivo"))}, "is no folder"},
        {{source, work.filePath(QStringLiteral("outra"))}, "is no data folder"},
        {{QStringLiteral("--bogus"), source}, "unknown option"},
        {{QStringLiteral("--unpack"), source, work.filePath(QStringLiteral("novo"))},
         "is no data folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Outcome outcome = make(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_TRUE(outcome.err.contains(QString::fromUtf8(c.message))) << outcome.err.toStdString();
    }
    // What stood there is as it was.
    EXPECT_EQ(read(work.filePath(QStringLiteral("arquivo"))), "a file");
    EXPECT_EQ(entriesOf(work.filePath(QStringLiteral("outra"))), QStringList{"nota.txt"});
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("novo"))));
}

TEST(MakeRun, HelpAndVersionAnswerOnStandardOutput)
{
    const Outcome help = make({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: quintaral-make"))) << help.out.toStdString();
    const Outcome version = make({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("quintaral-make "))) << version.out.toStdString();
}

namespace {

// A JPEG with an EXIF orientation tag: 6 asks a viewer to turn it a quarter clockwise.
QByteArray withOrientation(const QByteArray& jpeg, quint16 orientation)
{
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    const char entry[] = {1, 0,                                        // one entry
                          0x12, 0x01, 3, 0, 1, 0, 0, 0,                // orientation, SHORT, 1
                          char(orientation), char(orientation >> 8), 0, 0, // its value
                          0, 0, 0, 0};                                 // no next IFD
    tiff.append(entry, sizeof entry);
    QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1");
    const int length = int(exif.size()) + 2;
    segment.append(char(length >> 8));
    segment.append(char(length & 0xff));
    segment.append(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace

// The pictures and sounds of a source, each in the form the program takes, and --verbose says
// what became of each.
TEST(MakeRun, PicturesAndSoundsBecomeWhatTheProgramTakes)
{
    const QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("fonte"));
    QImage tall = framedPicture({40, 60}, Qt::darkBlue);
    {
        // The turn must move the top left corner to the top right.
        QPainter painter(&tall);
        painter.fillRect(0, 0, 12, 12, Qt::red);
    }
    const QByteArray turned = withOrientation(makeJpeg(tall, JpegKind::Baseline, 95), 6);
    QImage png(50, 30, QImage::Format_ARGB32);
    png.fill(QColor(0, 200, 0, 255));
    QByteArray pngBytes;
    {
        QBuffer buffer(&pngBytes);
        buffer.open(QIODevice::WriteOnly);
        png.save(&buffer, "PNG");
    }
    const QByteArray wav = makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, {.seconds = 0.2});
    const QByteArray flac = makeSound(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, {.seconds = 0.2});
    writeGoodSource(source, QByteArray(goodManifest) + R"(
[[mapa]]
nome = "Em pé"
arquivo = "fotos/de-lado.jpg"

[[mapa]]
nome = "Verde"
arquivo = "fotos/verde.png"

[[som]]
titulo = "Fala"
arquivo = "sons/fala.wav"

[[som]]
titulo = "Canto"
arquivo = "sons/canto.flac"
)");
    write(source + QStringLiteral("/fotos/de-lado.jpg"), turned);
    write(source + QStringLiteral("/fotos/verde.png"), pngBytes);
    write(source + QStringLiteral("/sons/fala.wav"), wav);
    write(source + QStringLiteral("/sons/canto.flac"), flac);
    const QString dados = work.filePath(QStringLiteral("dados"));
    const Outcome outcome = make({QStringLiteral("--verbose"), source, dados});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(linesOf(outcome.out),
              (QStringList{"imagens/am01.jpg: copied from fotos/am01.jpg",
                           "imagens/de-lado.jpg: turned upright from fotos/de-lado.jpg",
                           "imagens/verde.jpg: written as JPEG from fotos/verde.png",
                           "sons/fala.wav: copied from sons/fala.wav",
                           "sons/canto.wav: written as PCM WAV from sons/canto.flac",
                           "none.wav: silence, as the source has none"}));
    // Not a terminal: no progress line.
    EXPECT_FALSE(outcome.err.contains(u'\r')) << outcome.err.toStdString();

    EXPECT_EQ(read(dados + QStringLiteral("/imagens/am01.jpg")), picture);
    EXPECT_EQ(read(dados + QStringLiteral("/sons/fala.wav")), wav);

    const QByteArray upright = read(dados + QStringLiteral("/imagens/de-lado.jpg"));
    EXPECT_FALSE(upright.contains("Exif"));
    const QImage shown = QImage::fromData(upright);
    ASSERT_EQ(shown.size(), QSize(60, 40));
    const QColor corner = shown.pixelColor(54, 5);
    EXPECT_GT(corner.red(), 150);
    EXPECT_LT(corner.blue(), 120);

    const QByteArray green = read(dados + QStringLiteral("/imagens/verde.jpg"));
    // Baseline: the frame header is SOF0.
    EXPECT_TRUE(green.startsWith("\xFF\xD8"));
    EXPECT_TRUE(green.contains("\xFF\xC0"));
    EXPECT_FALSE(green.contains("\xFF\xC2"));
    EXPECT_EQ(QImage::fromData(green).size(), QSize(50, 30));

    SF_INFO info{};
    SNDFILE* canto = sf_open(QFile::encodeName(dados + QStringLiteral("/sons/canto.wav")).constData(),
                             SFM_READ, &info);
    ASSERT_NE(canto, nullptr);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.frames, 22050 / 5);
    sf_close(canto);

    const Outcome checked = run(QUINTARAL_CHECK, {dados});
    EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString();
}

// Every compressed sound format libsndfile reads here becomes a 16-bit PCM WAV of the same
// length (lossy coders add a few frames of their own at the ends).
TEST(MakeRun, CompressedSoundsBecomePcmWav)
{
    const struct {
        const char* file;
        int format;
        int rate;
    } cases[] = {
        {"canto.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 44100},
        {"canto.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100},
        {"canto.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000},
        {"canto.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QTemporaryDir work;
        const QString source = work.filePath(QStringLiteral("fonte"));
        writeGoodSource(source, QByteArray(goodManifest)
                                    + QStringLiteral("\n[[som]]\ntitulo = \"Canto\"\narquivo = "
                                                     "\"sons/%1\"\n")
                                          .arg(QString::fromLatin1(c.file))
                                          .toUtf8());
        write(source + QStringLiteral("/sons/") + QString::fromLatin1(c.file),
              makeSound(c.format, {.seconds = 1, .rate = c.rate, .channels = 2}));
        const QString dados = work.filePath(QStringLiteral("dados"));
        const Outcome outcome = make({source, dados});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        SF_INFO info{};
        SNDFILE* sound = sf_open(
            QFile::encodeName(dados + QStringLiteral("/sons/canto.wav")).constData(), SFM_READ,
            &info);
        ASSERT_NE(sound, nullptr);
        sf_close(sound);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(info.channels, 2);
        EXPECT_EQ(info.samplerate, c.rate);
        EXPECT_NEAR(double(info.frames) / c.rate, 1.0, 0.1);
    }
}

// On a terminal the run shows how far it is, on one line rewritten in place, and clears it.
TEST(MakeRun, ATerminalGetsAProgressLine)
{
    const QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("fonte"));
    writeGoodSource(source);
    const QString dados = work.filePath(QStringLiteral("dados"));
    // script(1) runs it with its standard streams on a terminal of its own and copies what it
    // writes there to our standard output.
    QProcess process;
    process.start(QStringLiteral("script"),
                  {QStringLiteral("-qec"),
                   QStringLiteral("'%1' '%2' '%3'")
                       .arg(QStringLiteral(QUINTARAL_MAKE), source, dados),
                   QStringLiteral("/dev/null")});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0);
    const QString shown = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(shown.contains(QStringLiteral("\r\x1b[Kquintaral-make: 1/2 imagens/am01.jpg")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("quintaral-make: 2/2 none.wav\r\x1b[K")))
        << shown.toStdString();
}

// The example source of the README, made as it stands in the repository: a clean title.
TEST(MakeRun, TheExampleSourceMakesACleanTitle)
{
    const QTemporaryDir work;
    const QString dados = work.filePath(QStringLiteral("dados"));
    const Outcome outcome = make({QStringLiteral(QUINTARAL_EXAMPLE), dados});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    // Readable by others, as a folder made the usual way.
    EXPECT_TRUE(QFileInfo(dados).permissions().testFlag(QFileDevice::ReadOther));
    const Outcome checked = run(QUINTARAL_CHECK, {dados});
    EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString();
    EXPECT_TRUE(checked.out.endsWith(QStringLiteral(": clean: 2 states, 3 pictures, 1 sound, 2 texts\n")))
        << checked.out.toStdString();
    const Outcome hymn = run(QUINTARAL_CHECK, {QStringLiteral("--show"),
                                               QStringLiteral("Hino Nacional Brasileiro"), dados});
    EXPECT_TRUE(hymn.out.startsWith(QStringLiteral("Hino Nacional Brasileiro\n\nA música é de "
                                                   "Francisco Manuel da Silva")))
        << hymn.out.toStdString();
}

namespace {

// What the views get from a title: every list and caption through the program's catalogue
// reader, the listed folders' files, and every text as quintaral-check --show prints it.
QStringList shownTitle(const QString& dados)
{
    Catalog catalog;
    catalog.OpenCatalog(filesystemPath(dados + QStringLiteral("/quintaral.ini")));
    QStringList shown;
    std::vector<std::string> states;
    catalog.ReadSectionLines(TitleLayout::statesSection, states);
    for (const std::string& line : states) {
        const std::string code = line.substr(0, line.find('='));
        const std::string name = line.substr(line.find('=') + 1);
        shown << fromCp1252(line)
              << fromCp1252(catalog.ReadCatalogValue(TitleLayout::connectivesSection, code, "de"));
        const auto captions = catalog.ReadNumberedList(name, TitleLayout::landscapeWord);
        for (size_t n = 1; n <= captions.size(); ++n)
            shown << fromCp1252(captions[n - 1])
                  << fromCp1252(catalog.ReadCatalogValue(name, "figura" + std::to_string(n), ""));
    }
    QStringList keys{QStringLiteral("referencia")};
    for (const TitleLayout::ItemList* list : {&TitleLayout::maps, &TitleLayout::flags,
                                              &TitleLayout::soundDocuments, &TitleLayout::hymns}) {
        const auto items = catalog.ReadNumberedList(list->section, list->word);
        for (size_t n = 1; n <= items.size(); ++n) {
            shown << fromCp1252(items[n - 1]);
            for (const std::string_view word : {list->textWord, list->fileWord})
                if (!word.empty())
                    shown << fromCp1252(catalog.ReadCatalogValue(
                        list->section, std::string(word) + std::to_string(n), ""));
            if (list == &TitleLayout::hymns)
                keys << fromCp1252(items[n - 1]);
        }
    }
    for (const TitleLayout::ListedFolder* folder :
         {&TitleLayout::historicPictures, &TitleLayout::illustrations}) {
        const QStringList files = FolderListing::matchingFiles(
            dados + u'/' + fromCp1252(folder->opened), QStringLiteral("*.jpg"));
        for (qsizetype i = 0; i < files.size(); ++i)
            shown << files[i]
                  << fromCp1252(catalog.ReadCatalogValue(folder->captions,
                                                         std::to_string(i + 1), ""));
    }
    for (const QString& key : keys) {
        const Outcome text = run(QUINTARAL_CHECK, {QStringLiteral("--show"), key, dados});
        EXPECT_EQ(text.exitCode, 0) << key.toStdString();
        shown << QStringLiteral("[%1]").arg(key) << text.out;
    }
    return shown;
}

std::map<QString, QByteArray> picturesAndSounds(const QString& dados)
{
    std::map<QString, QByteArray> files = filesIn(dados);
    files.erase(QStringLiteral("quintaral.ini"));
    files.erase(QStringLiteral("quintaral.rtf"));
    return files;
}

} // namespace

// The sample title unpacked into a source and made again: the views show the same, every
// picture and sound is the same file.
TEST(MakeRun, TheSampleTitleUnpackedAndMadeAgainIsTheSame)
{
    const QString sample = QStringLiteral(QUINTARAL_SAMPLE_DATA);
    const QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("fonte"));
    const QString dados = work.filePath(QStringLiteral("dados"));
    const Outcome unpacked = make({QStringLiteral("--unpack"), sample, source});
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(source + QStringLiteral("/titulo.toml")));
    EXPECT_TRUE(QFileInfo::exists(source + QStringLiteral("/textos/referencia.md")));
    const Outcome made = make({source, dados});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    const QStringList before = shownTitle(sample);
    const QStringList after = shownTitle(dados);
    ASSERT_EQ(before.size(), after.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i].toStdString(), after[i].toStdString());
    EXPECT_TRUE(picturesAndSounds(sample) == picturesAndSounds(dados));
    EXPECT_GT(picturesAndSounds(dados).size(), size_t(90));
}

// A run killed while it converts pictures leaves the data folder that stood there as it was,
// and the next run replaces it whole.
TEST(MakeRun, ARunKilledHalfWayLeavesTheOldTitleUntouched)
{
    const QTemporaryDir work;
    const QString dados = work.filePath(QStringLiteral("dados"));
    const QString small = work.filePath(QStringLiteral("pequena"));
    writeGoodSource(small);
    ASSERT_EQ(make({small, dados}).exitCode, 0);
    const std::map<QString, QByteArray> old = filesIn(dados);

    // Many pictures to convert, so that the run is still at them when it is killed.
    const QString big = work.filePath(QStringLiteral("grande"));
    QByteArray manifest = goodManifest;
    constexpr int count = 400;
    QImage image(1000, 700, QImage::Format_RGB32);
    for (int n = 1; n <= count; ++n) {
        image.fill(QColor::fromHsv(n % 360, 200, 200));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QString name = QStringLiteral("fotos/h%1.png").arg(n, 3, 10, QLatin1Char('0'));
        write(big + u'/' + name, png);
        manifest += QStringLiteral("\n[[imagem_historica]]\nlegenda = \"Figura %1\"\narquivo = \"%2\"\n")
                        .arg(n)
                        .arg(name)
                        .toUtf8();
    }
    writeGoodSource(big, manifest);

    QProcess process;
    process.start(QStringLiteral(QUINTARAL_MAKE), {QStringLiteral("--verbose"), big, dados});
    ASSERT_TRUE(process.waitForStarted());
    // The first pictures written: the run is under way, with hundreds still to go.
    QByteArray listed;
    while (listed.count('\n') < 10 && process.waitForReadyRead(60000))
        listed += process.readAllStandardOutput();
    ASSERT_GE(listed.count('\n'), 10) << listed.toStdString();
    ::kill(pid_t(process.processId()), SIGKILL);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);

    EXPECT_TRUE(filesIn(dados) == old);

    const Outcome again = make({big, dados});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(FolderListing::matchingFiles(dados + QStringLiteral("/imagens historicas"),
                                           QStringLiteral("*.jpg"))
                  .size(),
              count);
}
