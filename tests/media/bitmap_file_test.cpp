#include "media/bitmap_file.h"

#include "tests/support/qt_printers.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

quint32 field32(const QByteArray& file, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(file.constData()) + at);
}

quint16 field16(const QByteArray& file, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(file.constData()) + at);
}

} // namespace

TEST(BitmapFile, UncompressedAtEachDepthWithPaddedBottomUpRows)
{
    // 5 pixels wide, so every depth needs padding to 4 bytes; four flat colours by quarter.
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(QColor(250, 0, 0));
    picture.setPixelColor(0, 0, QColor(0, 0, 250));
    picture.setPixelColor(4, 2, QColor(0, 250, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath("Quintaral.bmp");

    const struct {
        int bits;
        quint32 rowBytes;
        quint32 colours;
    } cases[] = {{32, 20, 0}, {24, 16, 0}, {16, 12, 0}, {8, 8, 256}};
    for (const auto& c : cases) {
        saveBitmapFile(picture, c.bits, path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const quint32 offset = 14 + 40 + 4 * c.colours;
        ASSERT_GE(bytes.size(), 54);
        EXPECT_TRUE(bytes.startsWith("BM"));
        EXPECT_EQ(field32(bytes, 2), quint32(bytes.size())) << c.bits;
        EXPECT_EQ(field32(bytes, 10), offset);
        EXPECT_EQ(field32(bytes, 14), 40u);
        EXPECT_EQ(field32(bytes, 18), 5u);
        EXPECT_EQ(field32(bytes, 22), 3u) << "positive height: bottom-up rows";
        EXPECT_EQ(field16(bytes, 28), c.bits);
        EXPECT_EQ(field32(bytes, 30), 0u) << "uncompressed";
        EXPECT_EQ(quint32(bytes.size()), offset + 3 * c.rowBytes);

        const QImage back(path);
        ASSERT_EQ(back.size(), QSize(5, 3)) << c.bits;
        for (const QPoint at : {QPoint(0, 0), QPoint(4, 2), QPoint(2, 1)}) {
            const QColor want = picture.pixelColor(at);
            const QColor got = back.pixelColor(at);
            EXPECT_LE(qAbs(want.red() - got.red()) + qAbs(want.green() - got.green())
                          + qAbs(want.blue() - got.blue()),
                      24)
                << c.bits << " bits at " << at.x() << "," << at.y();
        }
    }
}

TEST(BitmapFile, AFolderThatCannotTakeTheFileFailsWithItsPath)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QString path = QStringLiteral("/nonexistent-folder/Quintaral.bmp");
    try {
        saveBitmapFile(picture, 24, path);
        FAIL() << "wrote into a missing folder";
    } catch (const std::exception& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), "Cannot create file " + path);
    }
}
