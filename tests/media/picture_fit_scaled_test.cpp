// Run at the device pixel ratios of QT_SCALE_FACTOR (the test is registered once for each): the
// fit applies to the box's device pixels and the box paints them one for one.
#include "media/picture_fit.h"
#include "tests/media/media_test_pictures.h"

#include "controls/picture_box.h"
#include "controls/picture_load.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

const QColor background(255, 0, 255);

// Every pixel its own colour, so that a dropped, repeated or blended row or column shows.
QImage noise(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffffu));
    return image;
}

// A window of the panel's size in a colour no picture has, to see what the boxes leave.
struct Panel {
    QWidget window;
    Panel()
    {
        window.resize(640, 480);
        window.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, background);
        window.setPalette(palette);
    }
    PictureBox* box(QRect geometry, bool center = false)
    {
        auto* box = new PictureBox(&window);
        box->setGeometry(geometry);
        box->setCenter(center);
        return box;
    }
    // What the window shows, in its device pixels.
    QImage shown()
    {
        window.show();
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

qreal ratio()
{
    return qApp->devicePixelRatio();
}

TEST(ScaledFit, FitsTheBoxDevicePixelsAndKeepsTheLogicalLayout)
{
    Panel panel;
    // An odd place and size, as the explore view's state picture has.
    PictureBox* box = panel.box(QRect(7, 33, 387, 345));
    const QRect device = box->deviceRect();
    EXPECT_EQ(device.left(), qRound(7 * ratio()));
    EXPECT_EQ(device.right() + 1, qRound((7 + 387) * ratio()));
    EXPECT_EQ(device.bottom() + 1, qRound((33 + 345) * ratio()));

    const QImage source = quarteredPicture({1024, 768});
    fitIntoBox(source, *box);
    ASSERT_TRUE(box->hasPicture());
    EXPECT_EQ(box->picture().size(), fittedSize(source.size(), device.size()));
    EXPECT_EQ(box->picture().devicePixelRatio(), ratio());
    EXPECT_EQ(box->size(), QSize(387, 345));
    // The same rule as at 100 %, only on more pixels.
    EXPECT_EQ(box->picture().toImage().convertToFormat(QImage::Format_RGB32),
              fittedImage(source, device.size()));
}

TEST(ScaledFit, APictureOfTheDeviceSizeShowsPixelForPixel)
{
    Panel panel;
    PictureBox* box = panel.box(QRect(7, 33, 387, 345));
    const QRect device = box->deviceRect();
    const QImage source = noise(device.size());
    fitIntoBox(source, *box);
    const QImage shown = panel.shown();
    ASSERT_EQ(shown.size(), QSize(qRound(640 * ratio()), qRound(480 * ratio())));
    EXPECT_EQ(shown.copy(device), source);
    // Nothing painted outside the box.
    EXPECT_EQ(QColor(shown.pixel(device.left() - 1, device.top())), background);
    EXPECT_EQ(QColor(shown.pixel(device.right() + 1, device.bottom())), background);
    EXPECT_EQ(QColor(shown.pixel(device.left(), device.bottom() + 1)), background);
}

TEST(ScaledFit, ACentredPictureIsCentredInDevicePixels)
{
    Panel panel;
    PictureBox* box = panel.box(QRect(7, 33, 387, 345), true);
    const QRect device = box->deviceRect();
    const QImage source = noise({device.width(), device.height() - 9});
    fitIntoBox(source, *box);
    const QImage shown = panel.shown();
    const QRect at(device.topLeft() + QPoint(0, 9 / 2), source.size());
    EXPECT_EQ(shown.copy(at), source);
    EXPECT_EQ(QColor(shown.pixel(at.left(), at.top() - 1)), background);
    EXPECT_EQ(QColor(shown.pixel(at.left(), at.bottom() + 1)), background);
}

TEST(ScaledFit, BoxesThatMeetLeaveNoSeamAndNoOverlap)
{
    // Boxes that share edges at odd logical pixels, which fall between device pixels at 150 %.
    Panel panel;
    const QColor colours[4] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200),
                               QColor(200, 200, 0)};
    const QRect places[4] = {QRect(7, 33, 193, 171), QRect(200, 33, 195, 171),
                             QRect(7, 204, 193, 173), QRect(200, 204, 195, 173)};
    PictureBox* boxes[4];
    for (int i = 0; i < 4; ++i) {
        boxes[i] = panel.box(places[i]);
        QImage flat(boxes[i]->deviceRect().size(), QImage::Format_RGB32);
        flat.fill(colours[i]);
        fitIntoBox(flat, *boxes[i]);
    }
    const QImage shown = panel.shown();
    for (int i = 0; i < 4; ++i) {
        const QRect device = boxes[i]->deviceRect();
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(device.intersects(boxes[j]->deviceRect())) << i << " and " << j;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                if (QColor(shown.pixel(x, y)) != colours[i]) {
                    ADD_FAILURE() << "box " << i << " at " << x << "," << y;
                    return;
                }
    }
    // The four together cover their whole outline in device pixels.
    const QRect whole = boxes[0]->deviceRect().united(boxes[3]->deviceRect());
    EXPECT_EQ(whole.left(), qRound(7 * ratio()));
    EXPECT_EQ(whole.right() + 1, qRound(395 * ratio()));
    EXPECT_EQ(boxes[0]->deviceRect().right() + 1, boxes[1]->deviceRect().left());
    EXPECT_EQ(boxes[0]->deviceRect().bottom() + 1, boxes[2]->deviceRect().top());
}

} // namespace
