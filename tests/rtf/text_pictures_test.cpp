#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "rtf/text_pictures.h"
#include "tests/rtf/rtf_test_support.h"

#include "tests/support/jpeg_maker.h"
#include "tests/support/qt_printers.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray png(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "{\\pict\\pngblip " + bytes.toHex() + "}";
}

QByteArray jpeg(const QByteArray& data)
{
    return "{\\pict\\jpegblip\\bin" + QByteArray::number(data.size()) + " " + data + "}";
}

// The sizes of the pictures a document shows, in its order.
QList<QSize> shownPictures(const QTextDocument& d)
{
    QList<QSize> sizes;
    for (QTextBlock block = d.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                sizes << d.resource(QTextDocument::ImageResource,
                                    QUrl(it.fragment().charFormat().toImageFormat().name()))
                             .value<QImage>()
                             .size();
    return sizes;
}

struct LimitCase {
    const char* name;
    QByteArray picture;
    bool shown;
};

void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << c.name;
}

class TextPictureLimits : public ::testing::TestWithParam<LimitCase> {};

// A picture in a text is decoded within the limits of a picture file; past one it is left out
// as a damaged one is, the text around it kept.
TEST_P(TextPictureLimits, PastALimitThePictureIsLeftOut)
{
    const LimitCase& c = GetParam();
    QTextDocument d;
    ASSERT_TRUE(readRtf("{\\rtf1 a" + c.picture + "b}", d));
    EXPECT_EQ(paragraphs(d).remove(QChar::ObjectReplacementCharacter), u"ab"_qs);
    EXPECT_EQ(shownPictures(d).size(), c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, TextPictureLimits,
    ::testing::Values(
        LimitCase{"progressive, 150 scans of a megapixel",
                  jpeg(jpegWithEmptyScans({1000, 1000}, 150)), true},
        // 60 passes over 100 megapixels: more work than a decode may take.
        LimitCase{"progressive, 60 scans of 100 megapixels",
                  jpeg(jpegWithEmptyScans({10000, 10000}, 60)), false},
        // Its coefficients and its picture: more memory than a decode may take.
        LimitCase{"progressive, 5 scans of 100 megapixels",
                  jpeg(jpegWithEmptyScans({10000, 10000}, 5)), false},
        LimitCase{"more scans than any real file", jpeg(jpegWithEmptyScans({100, 100}, 201)),
                  false},
        // An arithmetic-coded scan costs the work of several: at 6.25 megapixels such a file
        // may have 133 scans, a Huffman-coded one all 200.
        LimitCase{"arithmetic-coded progressive, 133 scans of 6.25 megapixels",
                  jpeg(jpegWithEmptyScans({2500, 2500}, 133, JpegKind::ArithmeticProgressive)),
                  true},
        LimitCase{"arithmetic-coded progressive, 134 scans of 6.25 megapixels",
                  jpeg(jpegWithEmptyScans({2500, 2500}, 134, JpegKind::ArithmeticProgressive)),
                  false},
        LimitCase{"progressive, 134 scans of 6.25 megapixels",
                  jpeg(jpegWithEmptyScans({2500, 2500}, 134)), true},
        LimitCase{"damaged", "{\\pict\\pngblip 89504e470d0a1a0a0000}", false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// What the pictures of all open documents hold stays within one budget: a picture past what is
// left is left out until a document lets its pictures go; data already held is shared, not
// decoded again.
TEST(TextPictures, OpenDocumentsShareOneBudget)
{
    // 112 MB each once decoded: two fit in the budget, three do not.
    const QSize large(5600, 5000);
    ASSERT_LT(2 * 4 * qint64(large.width()) * large.height(), TextPictures::heldBytes);
    ASSERT_GT(3 * 4 * qint64(large.width()) * large.height(), TextPictures::heldBytes);
    const QByteArray red = png(large, Qt::red);
    const QByteArray green = png(large, Qt::green);
    const QByteArray blue = png(large, Qt::blue);
    const QByteArray small = png({4, 3}, Qt::black);
    const qint64 before = TextPictures::held();

    auto first = std::make_unique<QTextDocument>();
    ASSERT_TRUE(readRtf("{\\rtf1 a" + red + green + "b}", *first));
    EXPECT_EQ(shownPictures(*first), (QList<QSize>{large, large}));
    EXPECT_EQ(TextPictures::held(), before + 2 * 4 * qint64(large.width()) * large.height());

    QTextDocument second;
    ASSERT_TRUE(readRtf("{\\rtf1 a" + blue + red + small + "b}", second));
    EXPECT_EQ(shownPictures(second), (QList<QSize>{large, {4, 3}})) << "blue finds no room";
    EXPECT_EQ(paragraphs(second).remove(QChar::ObjectReplacementCharacter), u"ab"_qs);
    const QImage shared =
        second.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("rtf-picture:1")))
            .value<QImage>();
    EXPECT_EQ(shared.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shared.cacheKey(),
              first->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("rtf-picture:1")))
                  .value<QImage>()
                  .cacheKey())
        << "the red picture is the first document's";

    // Our own rendering of a held picture, read back, is that picture.
    const qint64 held = TextPictures::held();
    QTextDocument again;
    ASSERT_TRUE(readRtf(writeRtf(second), again));
    EXPECT_EQ(shownPictures(again), (QList<QSize>{large, {4, 3}}));
    EXPECT_EQ(again.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("rtf-picture:1")))
                  .value<QImage>()
                  .cacheKey(),
              shared.cacheKey());
    EXPECT_EQ(TextPictures::held(), held);

    first.reset();
    QTextDocument third;
    ASSERT_TRUE(readRtf("{\\rtf1 a" + blue + "b}", third));
    EXPECT_EQ(shownPictures(third), QList<QSize>{large}) << "green went with the first document";
}

} // namespace
