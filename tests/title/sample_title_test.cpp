// Walks the sample title that the build puts beside the program and checks it keeps the
// rules the views rely on.

#include "content/catalog.h"
#include "base/cp1252.h"
#include "base/cp1252_qt.h"
#include "content/path_qt.h"
#include "content/text_collection.h"
#include "media/jpeg_decoder.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const QString dataDir = QStringLiteral(QUINTARAL_SAMPLE_DATA);

struct Sample : ::testing::Test {
    Catalog catalog;
    void SetUp() override
    {
        catalog.OpenCatalog(filesystemPath(dataDir + QStringLiteral("/quintaral.ini")));
    }

    std::string read(std::string_view section, const std::string& key) const
    {
        return catalog.ReadCatalogValue(section, key, "");
    }
    // Every key of the section, as the catalogue lists them.
    std::vector<std::string> keys(std::string_view section) const
    {
        std::vector<std::string> lines, names;
        catalog.ReadSectionLines(section, lines);
        for (const std::string& line : lines)
            names.push_back(line.substr(0, line.find('=')));
        return names;
    }
};

QString path(const QString& folder, const std::string& file)
{
    return dataDir + QLatin1Char('/') + folder + QLatin1Char('/') + fromCp1252(file);
}

// Empty when the file decodes, else why not.
std::string decodeProblem(const QString& file)
{
    if (!QFile::exists(file))
        return "missing";
    try {
        JpegDecoder decoder;
        decoder.read(file);
        if (decoder.decode().isNull())
            return "decodes to nothing";
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

bool isWav(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

// The "*.jpg" files of a folder in name order without regard to case, as the file list shows.
QStringList folderPictures(const QString& folder)
{
    QStringList names = QDir(dataDir + QLatin1Char('/') + folder)
                            .entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

// The numbers used under word in the section's keys, so that a gap shows as a missing number.
std::set<int> numbersOf(const std::vector<std::string>& keys, const std::string& word)
{
    std::set<int> numbers;
    const QRegularExpression form(
        QStringLiteral("^%1([1-9][0-9]*)$").arg(QRegularExpression::escape(fromCp1252(word))),
        QRegularExpression::CaseInsensitiveOption);
    for (const std::string& key : keys) {
        const auto match = form.match(fromCp1252(key));
        if (match.hasMatch())
            numbers.insert(match.captured(1).toInt());
    }
    return numbers;
}

void expectNoGaps(const std::set<int>& numbers, size_t listed, const std::string& where)
{
    EXPECT_EQ(numbers.size(), listed) << where << ": a key stands after a gap in the numbering";
    if (!numbers.empty()) {
        EXPECT_EQ(*numbers.rbegin(), int(numbers.size())) << where;
    }
}

} // namespace

TEST_F(Sample, CatalogueIsWindows1252WithoutUndefinedBytes)
{
    QFile file(catalog.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char c : {'\x81', '\x8d', '\x8f', '\x90', '\x9d', '\0'})
        EXPECT_FALSE(bytes.contains(c)) << "byte " << int(uchar(c));
    // The text round-trips, so every character is one the code page holds.
    const std::string raw(bytes.constData(), size_t(bytes.size()));
    EXPECT_EQ(toCp1252(fromCp1252(raw)), raw);
}

TEST_F(Sample, EveryStateHasItsConnectiveAndPicturesThatDecode)
{
    std::vector<std::string> states;
    catalog.ReadSectionLines("estados", states);
    EXPECT_EQ(states.size(), 27u);
    std::set<std::string> names;
    for (const std::string& line : states) {
        const std::string code = line.substr(0, line.find('='));
        const std::string name = line.substr(line.find('=') + 1);
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_NE(catalog.ReadCatalogValue("conectivos", code, "?"), "?") << code;
        const std::vector<std::string> captions = catalog.ReadNumberedList(name, "Paisagem");
        EXPECT_GE(captions.size(), 2u) << name;
        const std::vector<std::string> all = keys(name);
        expectNoGaps(numbersOf(all, "Paisagem"), captions.size(), name + " Paisagem");
        expectNoGaps(numbersOf(all, "figura"), captions.size(), name + " figura");
        for (size_t n = 1; n <= captions.size(); ++n) {
            const std::string file = read(name, "figura" + std::to_string(n));
            EXPECT_EQ(decodeProblem(path(QStringLiteral("imagens"), file)), "")
                << name << " " << file;
        }
    }
}

TEST_F(Sample, EveryListedItemHasItsFiles)
{
    const struct {
        const char* section;
        const char* word;
        const char* fileKey;
        const char* textKey;
        const char* folder;
        int atLeast;
    } lists[] = {
        {"mapas", "", "figura", nullptr, "imagens", 6},
        {"Bandeiras", "", "figura", "texto", "imagens", 5},
        {"Documentos Sonoros", "Texto", "Arquivo", nullptr, "sons", 3},
    };
    for (const auto& list : lists) {
        const std::vector<std::string> items = catalog.ReadNumberedList(list.section, list.word);
        EXPECT_GE(int(items.size()), list.atLeast) << list.section;
        const std::vector<std::string> all = keys(list.section);
        expectNoGaps(numbersOf(all, list.word), items.size(), list.section);
        expectNoGaps(numbersOf(all, list.fileKey), items.size(),
                     std::string(list.section) + " " + list.fileKey);
        for (size_t n = 1; n <= items.size(); ++n) {
            const std::string number = std::to_string(n);
            const std::string file = read(list.section, list.fileKey + number);
            const QString full = path(QString::fromLatin1(list.folder), file);
            if (QString::fromLatin1(list.folder) == QLatin1String("sons"))
                EXPECT_TRUE(isWav(full)) << list.section << " " << file;
            else
                EXPECT_EQ(decodeProblem(full), "") << list.section << " " << n;
            if (list.textKey) {
                EXPECT_NE(read(list.section, list.textKey + number), "") << list.section << n;
            }
        }
    }
}

TEST_F(Sample, FolderPicturesDecodeAndHistoricImagesHaveOneCaptionEach)
{
    const QStringList historic = folderPictures(QStringLiteral("imagens historicas"));
    EXPECT_GE(historic.size(), 12);
    const std::vector<std::string> captions = catalog.ReadNumberedList("imagens", "");
    EXPECT_EQ(qsizetype(captions.size()), historic.size());
    expectNoGaps(numbersOf(keys("imagens"), ""), captions.size(), "imagens");
    const QStringList plates = folderPictures(QStringLiteral("trevasc"));
    EXPECT_GE(plates.size(), 12);
    EXPECT_NE(read("trevasc", "1"), "");
    for (const auto& [folder, names] : {std::pair{QStringLiteral("imagens historicas"), historic},
                                        std::pair{QStringLiteral("trevasc"), plates}}) {
        for (const QString& name : names)
            EXPECT_EQ(decodeProblem(dataDir + QLatin1Char('/') + folder + QLatin1Char('/') + name),
                      "")
                << name.toStdString();
    }
    EXPECT_TRUE(isWav(dataDir + QStringLiteral("/none.wav")));
}

TEST_F(Sample, EveryTextHasItsSectionOnceCutCleanly)
{
    const std::string collection =
        TextCollection::readRaw(filesystemPath(dataDir + QStringLiteral("/quintaral.rtf")));
    EXPECT_LE(collection.size(), 200'000u) << "the original program reads it through 200,000 bytes";
    const std::string upper = upperCp1252(collection);
    std::vector<std::string> keys{"referencia"};
    for (const std::string& hymn : catalog.ReadNumberedList("Hinos", ""))
        keys.push_back(hymn);
    EXPECT_GE(keys.size(), 5u);
    size_t brackets = 0;
    for (const char c : collection)
        brackets += c == '[';
    // Every "[" opens a section, so no text can cut another short.
    EXPECT_EQ(brackets, keys.size());
    for (const std::string& key : keys) {
        // The marker as the program writes it, through the same writer.
        QTextDocument markerDocument(QLatin1Char('[') + fromCp1252(key) + QLatin1Char(']'));
        const QByteArray written = writeRtf(markerDocument);
        const std::string marker = upperCp1252(
            TextCollection::markerForm(std::string_view(written.constData(), written.size())));
        size_t count = 0;
        for (size_t at = upper.find(marker); at != std::string::npos;
             at = upper.find(marker, at + 1))
            ++count;
        EXPECT_EQ(count, 1u) << key;
        // The marker stands in the document's own group, and the section closes what it opens.
        const size_t at = upper.find(marker);
        if (at == std::string::npos)
            continue;
        int depth = 0;
        for (size_t i = 0; i < at; ++i)
            depth += collection[i] == '{' ? 1 : collection[i] == '}' ? -1 : 0;
        EXPECT_EQ(depth, 1) << key;
        const std::optional<std::string_view> section =
            TextCollection::findSection(collection, upper, marker);
        ASSERT_TRUE(section) << key;
        int inside = 0, lowest = 0;
        for (const char c : *section) {
            inside += c == '{' ? 1 : c == '}' ? -1 : 0;
            lowest = std::min(lowest, inside);
        }
        const bool last =
            section->data() + section->size() == collection.data() + collection.size();
        EXPECT_EQ(inside, last ? -1 : 0) << key;
        EXPECT_EQ(lowest, inside) << key;
        QTextDocument shown;
        const std::string wrapped = TextCollection::wrapSection(*section);
        ASSERT_TRUE(readRtf(QByteArray(wrapped.data(), qsizetype(wrapped.size())), shown));
        EXPECT_GT(shown.toPlainText().simplified().size(), 400) << key;
    }
    QTextDocument reference;
    const auto section = TextCollection::findSection(collection, upper, "[REFERENCIA]");
    ASSERT_TRUE(section);
    const std::string wrapped = TextCollection::wrapSection(*section);
    ASSERT_TRUE(readRtf(QByteArray(wrapped.data(), qsizetype(wrapped.size())), reference));
    EXPECT_GE(reference.toPlainText()
                  .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                  .size(),
              8000);
}

// A hymn's page quotes its official words verse by verse: each verse a line of its own, as the
// documents view shows it, and the page says where the words come from.
TEST_F(Sample, HymnPagesQuoteTheirWordsVerseByVerse)
{
    const std::string collection =
        TextCollection::readRaw(filesystemPath(dataDir + QStringLiteral("/quintaral.rtf")));
    const std::string upper = upperCp1252(collection);
    const struct {
        const char* hymn;
        const char* firstVerse;
        const char* lastVerse;
    } hymns[] = {
        {"Hino Nacional Brasileiro", "Ouviram do Ipiranga as margens plácidas",
         "Nem teme, quem te adora, a própria morte."},
        {"Hino da Independência", "Já podeis, da Pátria filhos,", "Resplandece a do Brasil."},
        {"Hino da Proclamação da República", "Seja um pálio de luz desdobrado",
         "Livre terra de livres irmãos!"},
        {"Hino à Bandeira Nacional", "Salve, lindo pendão da esperança!",
         "Pavilhão da justiça e do amor!"},
    };
    for (const auto& h : hymns) {
        QTextDocument markerDocument(u'[' + QString::fromUtf8(h.hymn) + u']');
        const QByteArray written = writeRtf(markerDocument);
        const std::string marker = upperCp1252(
            TextCollection::markerForm(std::string_view(written.constData(), written.size())));
        const auto section = TextCollection::findSection(collection, upper, marker);
        ASSERT_TRUE(section) << h.hymn;
        const std::string wrapped = TextCollection::wrapSection(*section);
        QTextDocument shown;
        ASSERT_TRUE(readRtf(QByteArray(wrapped.data(), qsizetype(wrapped.size())), shown));
        const QStringList lines = shown.toPlainText().split(QLatin1Char('\n'));
        for (const char* verse : {h.firstVerse, h.lastVerse})
            EXPECT_TRUE(lines.contains(QString::fromUtf8(verse))) << h.hymn << ": " << verse;
        EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("citados do texto oficial")))
            << h.hymn;
    }
}

TEST_F(Sample, WholeFolderStaysUnderOneHundredMegabytes)
{
    qint64 total = 0;
    QDirIterator it(dataDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    EXPECT_LT(total, 100 * 1024 * 1024);
}

// Every picture fills a box of the panel at 200 % and a full-HD screen without enlargement.
TEST_F(Sample, PicturesAreLargeEnoughForTwiceThePanelAndAFullScreen)
{
    for (const QString& folder : {QStringLiteral("imagens"), QStringLiteral("imagens historicas"),
                                  QStringLiteral("trevasc")}) {
        for (const QString& name : folderPictures(folder)) {
            JpegDecoder decoder;
            decoder.read(dataDir + QLatin1Char('/') + folder + QLatin1Char('/') + name);
            const QSize size = decoder.size();
            EXPECT_GE(std::max(size.width(), size.height()), 2048) << name.toStdString();
            // Fitted to 1920 x 1080, the picture is not enlarged.
            EXPECT_GE(std::min(2048.0 * size.height() / size.width(), double(size.height())),
                      std::min(1080.0, 1920.0 * size.height() / size.width()))
                << name.toStdString();
        }
    }
}
