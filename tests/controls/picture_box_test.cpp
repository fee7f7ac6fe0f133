#include "controls/picture_box.h"
#include "tests/support/qt_printers.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(PictureBox, DrawsAtOwnSizeCentredOrAtTheCorner)
{
    QWidget beneath;
    beneath.resize(387, 345);
    beneath.setStyleSheet("background: #00ff00");
    PictureBox box(&beneath);
    box.resize(387, 345);
    QPixmap picture(387, 290);
    picture.fill(Qt::red);
    box.setPicture(picture);
    EXPECT_EQ(box.pictureOrigin(), QPoint(0, 0));
    box.setCenter(true);
    EXPECT_EQ(box.pictureOrigin(), QPoint(0, 27));

    // What the picture does not cover shows whatever lies beneath the box.
    const QImage drawn = beneath.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(200, 26), QColor(Qt::green));
    EXPECT_EQ(drawn.pixelColor(200, 27), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(200, 316), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(200, 317), QColor(Qt::green));
}

TEST(PictureBox, AutoSizeFollowsThePicture)
{
    PictureBox button;
    button.resize(10, 10);
    button.setAutoSize(true);
    QPixmap art(115, 24);
    art.fill(Qt::gray);
    button.setPicture(art);
    EXPECT_EQ(button.size(), QSize(115, 24));
}

TEST(PictureBox, EmptyBoxIsAHotSpotOverItsWholeRectangle)
{
    PictureBox spot;
    spot.resize(168, 28);
    spot.show();
    QSignalSpy clicks(&spot, &PictureBox::clicked);
    for (const QPoint at : {QPoint(0, 0), QPoint(167, 27), QPoint(84, 14)})
        QTest::mouseClick(&spot, Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(spot.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(spot.hasPicture());
}
