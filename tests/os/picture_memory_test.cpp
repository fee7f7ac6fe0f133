#include "os/picture_memory.h"

#include <gtest/gtest.h>

TEST(PictureMemory, GivesWritablePicturesWithPaddedRows)
{
    const struct {
        int width;
        int height;
        QImage::Format format;
    } cases[] = {
        {640, 480, QImage::Format_RGB888},     // small: ordinary memory
        {4000, 3000, QImage::Format_RGB888},   // 12 megapixels: its own mapping
        {4001, 3001, QImage::Format_Indexed8}, // rows padded to four bytes
        {1, 1, QImage::Format_RGB888},
    };
    for (const auto& c : cases) {
        QImage picture = PictureMemory::allocate(c.width, c.height, c.format);
        ASSERT_FALSE(picture.isNull()) << c.width;
        const QImage reference(c.width, c.height, c.format);
        EXPECT_EQ(picture.size(), reference.size());
        EXPECT_EQ(picture.bytesPerLine(), reference.bytesPerLine()) << c.width;
        EXPECT_EQ(picture.format(), c.format);
        // Every row can be written, the last byte of the last row included.
        for (int y = 0; y < c.height; ++y)
            picture.scanLine(y)[picture.bytesPerLine() - 1] = uchar(y);
        EXPECT_EQ(picture.constScanLine(c.height - 1)[picture.bytesPerLine() - 1],
                  uchar(c.height - 1));
        // A copy made while the first lives stands on its own.
        QImage copy = picture.copy();
        picture = QImage();
        EXPECT_EQ(copy.constScanLine(c.height - 1)[copy.bytesPerLine() - 1], uchar(c.height - 1));
    }
    EXPECT_TRUE(PictureMemory::allocate(0, 10, QImage::Format_RGB888).isNull());
}
