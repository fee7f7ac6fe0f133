#include "media/jpeg_decoder.h"
#include "tests/media/media_test_pictures.h"

#include "base/error.h"
#include "media/picture_fit.h"
#include "tests/support/jpeg_maker.h"
#include "controls/picture_box.h"
#include "controls/picture_load.h"
#include "tests/support/real_part.h"
#include "tests/support/temp_data_folder.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// The error text of f, or nothing when it succeeds.
std::optional<QString> errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& error) {
        return error.text();
    }
    return std::nullopt;
}

std::optional<Error::Kind> kindOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& error) {
        return error.kind();
    }
    return std::nullopt;
}

// The luminance JPEG keeps of a colour.
int jpegGrey(QColor c)
{
    return int(std::lround(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue()));
}

struct KindCase {
    const char* name;
    JpegKind kind;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecodeKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(DecodeKind, GivesFullSizeFormatAndColours)
{
    const JpegKind kind = GetParam().kind;
    const QSize size(96, 64);
    TempDataFolder folder;
    folder.writeFile("p.jpg", makeJpeg(quarteredPicture(size), kind));

    JpegDecoder decoder;
    decoder.read(folder.filePath("p.jpg"));
    EXPECT_EQ(decoder.size(), size);
    const QImage image = decoder.decode();
    ASSERT_EQ(image.size(), size);

    if (kind == JpegKind::Greyscale) {
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);
        ASSERT_EQ(image.colorCount(), 256);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(image.color(i), qRgb(i, i, i));
        for (int q = 0; q < 4; ++q)
            EXPECT_NEAR(qRed(image.pixel(quarterCentre(size, q))), jpegGrey(quarterColours[q]), 4)
                << q;
    } else {
        ASSERT_EQ(image.format(), QImage::Format_RGB888);
        for (int q = 0; q < 4; ++q) {
            const QColor got(image.pixel(quarterCentre(size, q)));
            EXPECT_TRUE(near(got, quarterColours[q]))
                << "quarter " << q << ": " << got.name().toStdString() << " for "
                << quarterColours[q].name().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Jpeg, DecodeKind,
                         ::testing::Values(KindCase{"Baseline", JpegKind::Baseline},
                                           KindCase{"Greyscale", JpegKind::Greyscale},
                                           KindCase{"Progressive", JpegKind::Progressive},
                                           KindCase{"Arithmetic", JpegKind::Arithmetic},
                                           KindCase{"AdobeCmyk", JpegKind::Cmyk},
                                           KindCase{"AdobeYcck", JpegKind::Ycck}),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(JpegRead, FailsWithCannotOpenFileForWhatIsNoReadableFile)
{
    TempDataFolder folder;
    folder.writeFile("imagens/ok.jpg", makeJpeg(framedPicture({8, 8}, Qt::red)));
    JpegDecoder decoder;

    const QString missing = folder.filePath("imagens/absent.jpg");
    EXPECT_EQ(errorOf([&] { decoder.read(missing); }), "Cannot open file " + missing);
    // An empty file name from the catalogue leaves the folder itself as the path.
    const QString dir = folder.filePath("imagens/");
    EXPECT_EQ(errorOf([&] { decoder.read(dir); }), "Cannot open file " + dir);
    EXPECT_EQ(errorOf([&] { decoder.read(QString()); }), QStringLiteral("Cannot open file "));
    // Neither a pipe without a writer nor an endless device is read, and neither blocks.
    const QString pipe = folder.filePath("imagens/pipe.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(errorOf([&] { decoder.read(pipe); }), "Cannot open file " + pipe);
    const QString zero = folder.filePath("imagens/zero.jpg");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    EXPECT_EQ(errorOf([&] { decoder.read(zero); }), "Cannot open file " + zero);
}

TEST(JpegRead, APictureItsModeForbidsCannotBeOpened)
{
    SKIP_UNLESS_UNPRIVILEGED();
    TempDataFolder folder;
    const QString locked = folder.filePath("imagens/ok.jpg");
    folder.writeFile("imagens/ok.jpg", makeJpeg(framedPicture({8, 8}, Qt::red)));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    JpegDecoder decoder;
    EXPECT_EQ(errorOf([&] { decoder.read(locked); }), "Cannot open file " + locked);
    EXPECT_EQ(kindOf([&] { decoder.read(locked); }), Error::Kind::AccessDenied);
}

// The checker tells a file that cannot be opened from a damaged one by these kinds.
TEST(JpegRead, FailuresCarryTheirKinds)
{
    using Kind = Error::Kind;
    TempDataFolder folder;
    folder.writeFile("imagens/ok.jpg", makeJpeg(framedPicture({100, 50}, Qt::red)));
    folder.writeFile("imagens/words.jpg", "just some words, not a picture");
    folder.writeFile("imagens/empty.jpg", {});
    JpegDecoder decoder;
    EXPECT_EQ(kindOf([&] { decoder.read(folder.filePath("imagens/absent.jpg")); }), Kind::NotFound);
    EXPECT_EQ(kindOf([&] { decoder.read(folder.filePath("absent/a.jpg")); }), Kind::FolderNotFound);
    EXPECT_EQ(kindOf([&] { decoder.read(folder.filePath("imagens/")); }), Kind::Unreadable);
    EXPECT_EQ(kindOf([&] { decoder.read(folder.filePath("imagens/words.jpg")); }), Kind::Damaged);
    decoder.read(folder.filePath("imagens/empty.jpg"));
    EXPECT_EQ(kindOf([&] { (void)decoder.decode(); }), Kind::Damaged);
    // Too many pixels fail as a file that cannot be opened, with its text.
    decoder.setPixelLimit(4999);
    EXPECT_EQ(kindOf([&] { decoder.read(folder.filePath("imagens/ok.jpg")); }), Kind::Unreadable);
}

TEST(JpegRead, NoJpegDataFailsWithLibjpegsMessageNumber)
{
    TempDataFolder folder;
    folder.writeFile("t.jpg", "just some words, not a picture");
    JpegDecoder decoder;
    const auto text = errorOf([&] { decoder.read(folder.filePath("t.jpg")); });
    ASSERT_TRUE(text);
    // JERR_NO_SOI: the data does not start as a JPEG file does.
    EXPECT_EQ(*text, QStringLiteral("JPEG error #53"));
}

TEST(JpegRead, EmptyFilePassesTheReadAndFailsAtTheDecode)
{
    TempDataFolder folder;
    folder.writeFile("e.jpg", {});
    JpegDecoder decoder;
    EXPECT_EQ(errorOf([&] { decoder.read(folder.filePath("e.jpg")); }), std::nullopt);
    const auto text = errorOf([&] { (void)decoder.decode(); });
    // JERR_INPUT_EMPTY
    EXPECT_EQ(text, QStringLiteral("JPEG error #42"));
}

TEST(JpegRead, PixelLimitIsCheckedAtTheRead)
{
    TempDataFolder folder;
    folder.writeFile("p.jpg", makeJpeg(framedPicture({100, 50}, Qt::blue)));
    const QString path = folder.filePath("p.jpg");
    JpegDecoder decoder;
    decoder.setPixelLimit(5000);
    EXPECT_EQ(errorOf([&] { decoder.read(path); }), std::nullopt);
    EXPECT_EQ(decoder.decode().size(), QSize(100, 50));
    decoder.setPixelLimit(4999);
    EXPECT_EQ(errorOf([&] { decoder.read(path); }), "Cannot open file " + path);
}

// A picture with detail everywhere, so most of its file is scan data.
QByteArray detailedJpeg(JpegKind kind = JpegKind::Baseline)
{
    QImage picture(320, 240, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int n = int(state >> 26);
            picture.setPixel(x, y, qRgb((x + n) % 256, (y * 2 + n) % 256, (x + y + n) % 256));
        }
    return makeJpeg(picture, kind);
}

QByteArray otherFormat(const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    framedPicture({40, 30}, Qt::green).save(&buffer, format);
    return bytes;
}

QByteArray cut(double fraction)
{
    const QByteArray whole = detailedJpeg();
    return whole.left(qsizetype(double(whole.size()) * fraction));
}

// Offset of the first marker segment of the given type, after its FF xx bytes.
qsizetype segment(const QByteArray& bytes, uchar marker)
{
    for (qsizetype i = 2; i + 1 < bytes.size(); ++i)
        if (uchar(bytes[i]) == 0xFF && uchar(bytes[i + 1]) == marker)
            return i + 2;
    throw std::runtime_error("marker not found");
}

QByteArray damagedHuffmanTable()
{
    QByteArray bytes = detailedJpeg();
    const qsizetype counts = segment(bytes, 0xC4) + 3; // after the length and the class/id byte
    for (int i = 0; i < 16; ++i)
        bytes[counts + i] = char(0xFF); // far more codes than a table can hold
    return bytes;
}

QByteArray hugeHeader()
{
    QByteArray bytes = makeJpeg(framedPicture({16, 16}, Qt::red));
    const qsizetype sof = segment(bytes, 0xC0) + 3; // after the length and the precision byte
    for (int i = 0; i < 2; ++i) {                   // height, then width: 60,000 = 0xEA60
        bytes[sof + 2 * i] = char(0xEA);
        bytes[sof + 2 * i + 1] = char(0x60);
    }
    return bytes;
}

enum class Outcome { Shown, ReadFails, DecodeFails };

struct HostileCase {
    const char* name;
    std::function<QByteArray()> bytes;
    Outcome outcome;
    const char* errorStart; // for failures: the error text, see matches below
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, HasItsOutcomeAndNeverBreaksTheLoad)
{
    const HostileCase& c = GetParam();
    TempDataFolder folder;
    folder.writeFile("x.jpg", c.bytes());
    const QString path = folder.filePath("x.jpg");
    // A number gives the exact text; "JPEG error #" alone any message number; "" the path's text.
    const QString expected = *c.errorStart ? QString(c.errorStart) : "Cannot open file " + path;
    const auto matches = [&](const QString& text) {
        return expected.endsWith('#') ? text.startsWith(expected) : text == expected;
    };

    JpegDecoder decoder;
    const auto readError = errorOf([&] { decoder.read(path); });
    if (c.outcome == Outcome::ReadFails) {
        ASSERT_TRUE(readError);
        EXPECT_TRUE(matches(*readError)) << readError->toStdString();
    } else {
        ASSERT_EQ(readError, std::nullopt) << readError->toStdString();
        QImage image;
        const auto decodeError = errorOf([&] { image = decoder.decode(); });
        if (c.outcome == Outcome::DecodeFails) {
            ASSERT_TRUE(decodeError);
            EXPECT_TRUE(matches(*decodeError)) << decodeError->toStdString();
        } else {
            ASSERT_EQ(decodeError, std::nullopt) << decodeError->toStdString();
            EXPECT_EQ(image.size(), decoder.size());
        }
    }

    // Through the guarded load: shown, or an empty box with the previous picture kept.
    const QImage before = framedPicture({10, 10}, Qt::yellow);
    QImage current = before;
    PictureBox box;
    box.resize(387, 345);
    box.setPicture(QPixmap(3, 3));
    JpegDecoder loader;
    loadPicture(loader, current, box, [&] { return path; });
    if (c.outcome == Outcome::Shown) {
        EXPECT_TRUE(box.hasPicture());
        EXPECT_EQ(current.size(), decoder.size());
    } else {
        EXPECT_FALSE(box.hasPicture());
        EXPECT_EQ(current, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, HostileFile,
    ::testing::Values(
        HostileCase{"BmpUnderJpgName", [] { return otherFormat("BMP"); }, Outcome::ReadFails,
                    "JPEG error #53"},
        HostileCase{"PngUnderJpgName", [] { return otherFormat("PNG"); }, Outcome::ReadFails,
                    "JPEG error #53"},
        HostileCase{"TextUnderJpgName", [] { return QByteArray("Bandeiras\r\n"); },
                    Outcome::ReadFails, "JPEG error #53"},
        HostileCase{"EmptyFile", [] { return QByteArray(); }, Outcome::DecodeFails,
                    "JPEG error #42"},
        HostileCase{"CutAtOnePercent", [] { return cut(0.01); }, Outcome::ReadFails,
                    "JPEG error #"},
        HostileCase{"CutInTheMiddle", [] { return cut(0.5); }, Outcome::Shown, ""},
        HostileCase{"CutAtNinetyNinePercent", [] { return cut(0.99); }, Outcome::Shown, ""},
        HostileCase{"DamagedHuffmanTable", damagedHuffmanTable, Outcome::ReadFails,
                    "JPEG error #8"},
        HostileCase{"HeaderOf60000By60000", hugeHeader, Outcome::ReadFails, ""},
        HostileCase{"Progressive", [] { return detailedJpeg(JpegKind::Progressive); },
                    Outcome::Shown, ""},
        HostileCase{"ArithmeticCoded", [] { return detailedJpeg(JpegKind::Arithmetic); },
                    Outcome::Shown, ""},
        HostileCase{"AdobeCmyk", [] { return detailedJpeg(JpegKind::Cmyk); }, Outcome::Shown, ""},
        HostileCase{"Greyscale", [] { return detailedJpeg(JpegKind::Greyscale); }, Outcome::Shown,
                    ""}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(JpegDecode, AFileWithMoreScansThanTheLimitFailsAsADamagedOne)
{
    TempDataFolder folder;
    folder.writeFile("most.jpg", jpegWithEmptyScans({2000, 2000}, JpegDecoder::maxScans));
    folder.writeFile("more.jpg", jpegWithEmptyScans({2000, 2000}, JpegDecoder::maxScans + 1));
    JpegDecoder decoder;
    decoder.read(folder.filePath("most.jpg"));
    EXPECT_EQ(decoder.decode().size(), QSize(2000, 2000));
    decoder.read(folder.filePath("more.jpg"));
    EXPECT_EQ(errorOf([&] { (void)decoder.decode(); }),
              QStringLiteral("JPEG error #%1").arg(int(JERR_BAD_PROGRESSION)));
}

// Each scan passes over the whole picture: a large picture may have fewer of them than the scan
// limit allows, so that one decode's work stays bounded whatever its size.
TEST(JpegDecode, ScansTimesPixelsPastTheWorkBudgetFailAsADamagedFile)
{
    const QSize size(5000, 5000);
    const int most = int(PictureLimits::scanPixels / (5000LL * 5000));
    ASSERT_LT(most, JpegDecoder::maxScans);
    TempDataFolder folder;
    folder.writeFile("most.jpg", jpegWithEmptyScans(size, most));
    folder.writeFile("more.jpg", jpegWithEmptyScans(size, most + 1));
    JpegDecoder decoder;
    decoder.read(folder.filePath("most.jpg"));
    EXPECT_EQ(decoder.decode().size(), size);
    decoder.read(folder.filePath("more.jpg"));
    EXPECT_EQ(errorOf([&] { (void)decoder.decode(); }),
              QStringLiteral("JPEG error #%1").arg(int(JERR_BAD_PROGRESSION)));
}

// A progressive file keeps the coefficients of the whole picture while it reads its scans; that
// memory counts against the pixel limit as well as the picture's own pixels.
TEST(JpegDecode, TheDecodersOwnMemoryCountsAgainstThePixelLimit)
{
    // One pixel wide with every component sampled 4 × 4: each stored row of blocks is 32 pixels
    // wide, so the four inks' coefficients take 4 × 4 × 8,188 blocks of 128 bytes, 16.77 MB,
    // against 16 MB + 8 bytes for each of its 65,500 pixels.
    const QImage thin = framedPicture({1, 65500}, Qt::blue);
    TempDataFolder folder;
    folder.writeFile("padded.jpg", makeJpeg(thin, JpegKind::ProgressiveCmyk, 90, 4));
    folder.writeFile("plain.jpg", makeJpeg(thin, JpegKind::ProgressiveCmyk, 90, 1));
    JpegDecoder decoder;
    decoder.setPixelLimit(65500);
    decoder.read(folder.filePath("plain.jpg"));
    EXPECT_EQ(decoder.decode().size(), thin.size());
    decoder.read(folder.filePath("padded.jpg"));
    EXPECT_EQ(errorOf([&] { (void)decoder.decode(); }),
              QStringLiteral("JPEG error #%1").arg(int(JERR_NO_BACKING_STORE)));
    // The same file decodes where the limit leaves room for it.
    decoder.setPixelLimit(200'000);
    decoder.read(folder.filePath("padded.jpg"));
    EXPECT_EQ(decoder.decode().size(), thin.size());
}

// Pictures up to the limit decode whatever their kind, progressive four-ink files included.
TEST(JpegDecode, PicturesAtThePixelLimitDecode)
{
    const QImage picture = quarteredPicture({1000, 1000});
    TempDataFolder folder;
    for (const JpegKind kind : {JpegKind::Progressive, JpegKind::ProgressiveCmyk}) {
        folder.writeFile("p.jpg", makeJpeg(picture, kind, 90, 1));
        JpegDecoder decoder;
        decoder.setPixelLimit(1'000'000);
        decoder.read(folder.filePath("p.jpg"));
        const QImage image = decoder.decode();
        ASSERT_EQ(image.size(), picture.size());
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(near(QColor(image.pixel(quarterCentre(picture.size(), q))),
                             quarterColours[q]))
                << q;
    }
}

// What libjpeg cannot recover shows as grey; what it has stays as the whole file shows it.
TEST(JpegDecode, FileCutInTheMiddleKeepsItsTopAndGreysTheRest)
{
    const QByteArray whole = detailedJpeg();
    TempDataFolder folder;
    folder.writeFile("whole.jpg", whole);
    folder.writeFile("cut.jpg", whole.left(whole.size() / 2));
    JpegDecoder decoder;
    decoder.read(folder.filePath("whole.jpg"));
    const QImage complete = decoder.decode();
    decoder.read(folder.filePath("cut.jpg"));
    const QImage image = decoder.decode();
    ASSERT_EQ(image.size(), complete.size());
    for (int y = 0; y < 32; ++y)
        ASSERT_EQ(std::memcmp(image.constScanLine(y), complete.constScanLine(y),
                              size_t(image.width()) * 3),
                  0)
            << y;
    for (int x = 0; x < image.width(); ++x)
        ASSERT_TRUE(near(QColor(image.pixel(x, image.height() - 1)), QColor(128, 128, 128), 2))
            << x;
}

} // namespace

namespace {

// Bytes this process has taken through read calls so far.
long long bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

} // namespace

// The header comes first, from the file's first bytes: a picture that asks for more pixels than
// the limit is refused before the rest of its file is read, and a file past the picture's size
// limit before any of it is. What the limits allow is read whole.
TEST(JpegRead, TheHeaderDecidesBeforeTheRestOfTheFileIsRead)
{
    if (bytesRead() < 0)
        GTEST_SKIP() << "no /proc/self/io";
    const struct {
        const char* name;
        QByteArray head;
        std::uintmax_t fileSize; // the rest a sparse tail of zeros
        bool readPasses;
        long long mostRead;
    } cases[] = {
        {"too many pixels, 90 MB of tail", hugeHeader(), 90'000'000, false, 1'000'000},
        {"too many pixels, 4 GB of tail", hugeHeader(), std::uintmax_t(4) << 30, false, 1'000},
        {"a small picture, 90 MB of tail", makeJpeg(framedPicture({16, 16}, Qt::red)), 90'000'000,
         true, 200'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        folder.writeFile("p.jpg", c.head);
        const QString path = folder.filePath("p.jpg");
        std::filesystem::resize_file(path.toStdString(), c.fileSize);
        JpegDecoder decoder;
        const long long before = bytesRead();
        const auto error = errorOf([&] { decoder.read(path); });
        const long long read = bytesRead() - before;
        EXPECT_LE(read, c.mostRead);
        if (c.readPasses) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_GE(read, (long long)c.fileSize) << "the read took the whole file";
            EXPECT_EQ(decoder.decode().size(), QSize(16, 16));
        } else {
            EXPECT_EQ(error, "Cannot open file " + path);
            EXPECT_EQ(decoder.size(), QSize());
        }
    }
}

// The edges of the decode's memory budget in every coding that keeps the whole picture's
// coefficients: four inks at about 55 megapixels fit, at 64 they do not; one and three channels
// at the pixel limit fit. Past the budget the picture is damaged, at once.
TEST(JpegDecode, MemoryBudgetEdgesInEachProgressiveCoding)
{
    const struct {
        const char* name;
        QSize size;
        JpegKind kind;
        bool decodes;
    } cases[] = {
        {"three channels at the pixel limit", {10000, 10000}, JpegKind::Progressive, true},
        // Its ten scans keep it within the work budget up to 83 megapixels.
        {"three channels, arithmetic-coded, 81 megapixels", {9000, 9000},
         JpegKind::ArithmeticProgressive, true},
        {"one channel at the pixel limit", {10000, 10000}, JpegKind::ProgressiveGreyscale, true},
        {"four inks inside the budget", {7400, 7400}, JpegKind::ProgressiveCmyk, true},
        {"four inks past the budget", {8000, 8000}, JpegKind::ProgressiveCmyk, false},
        {"four inks, arithmetic-coded, inside", {7400, 7400}, JpegKind::ArithmeticProgressiveCmyk,
         true},
        {"four inks, arithmetic-coded, past", {8000, 8000}, JpegKind::ArithmeticProgressiveCmyk,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        folder.writeFile("p.jpg", jpegWithEmptyScans(c.size, 1, c.kind));
        JpegDecoder decoder;
        decoder.read(folder.filePath("p.jpg"));
        if (c.decodes) {
            EXPECT_EQ(decoder.decode().size(), c.size);
        } else {
            EXPECT_EQ(kindOf([&] { (void)decoder.decode(); }), Error::Kind::Damaged);
            EXPECT_EQ(errorOf([&] { (void)decoder.decode(); }),
                      QStringLiteral("JPEG error #%1").arg(int(JERR_NO_BACKING_STORE)));
        }
    }
}

// An arithmetic-coded scan costs the work budget several Huffman-coded ones: at the same size a
// file of that coding may have fewer scans.
TEST(JpegDecode, ArithmeticCodedScansCostMoreOfTheWorkBudget)
{
    const QSize size(4000, 4000);
    const long long pixels = 4000LL * 4000;
    const struct {
        JpegKind kind;
        long long cost;
    } codings[] = {
        {JpegKind::Progressive, 1},
        {JpegKind::ArithmeticProgressive, PictureLimits::arithmeticScanCost},
    };
    for (const auto& c : codings) {
        const int most = int(PictureLimits::scanPixels / (pixels * c.cost));
        SCOPED_TRACE(most);
        ASSERT_LT(most, JpegDecoder::maxScans);
        TempDataFolder folder;
        folder.writeFile("most.jpg", jpegWithEmptyScans(size, most, c.kind));
        folder.writeFile("more.jpg", jpegWithEmptyScans(size, most + 1, c.kind));
        JpegDecoder decoder;
        decoder.read(folder.filePath("most.jpg"));
        EXPECT_EQ(decoder.decode().size(), size);
        decoder.read(folder.filePath("more.jpg"));
        EXPECT_EQ(errorOf([&] { (void)decoder.decode(); }),
                  QStringLiteral("JPEG error #%1").arg(int(JERR_BAD_PROGRESSION)));
    }
}
