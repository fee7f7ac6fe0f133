// Run at the device pixel ratios of QT_SCALE_FACTOR (the test is registered once for each): the
// focus mark and the title's cursor are made for the screen's pixels.
#include "controls/cursor_table.h"
#include "controls/picture_box.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace {

qreal ratio()
{
    return qApp->devicePixelRatio();
}

TEST(ScaledMarks, FocusMarkSidesAreWholeDevicePixelsAndEquallyWide)
{
    QWidget window;
    window.resize(300, 200);
    window.setStyleSheet("background: #00ff00");
    QWidget before(&window);
    before.setFocusPolicy(Qt::StrongFocus);
    // At odd logical pixels, which fall between device pixels at 150 %.
    PictureBox box(&window);
    box.setGeometry(7, 33, 115, 25);
    box.setFocusPolicy(Qt::TabFocus);
    QPixmap art(115, 25);
    art.fill(Qt::gray);
    box.setPicture(art);
    box.setFocusMark(Qt::red, 3);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus comes from elsewhere with Tab, as a user moves it.
    before.setFocus();
    box.setFocus(Qt::TabFocusReason);
    const QImage shown = window.grab().toImage();

    const QRect device = box.deviceRect();
    const int inset = qRound((7 + 3) * ratio()) - device.left();
    const int width = qRound(2 * ratio());
    const int midY = device.center().y();
    const int midX = device.center().x();
    const auto red = [&](int x, int y) { return shown.pixelColor(x, y) == QColor(Qt::red); };
    // Each side: red over the mark's width, gray on either side of it.
    struct Side {
        const char* name;
        QPoint outer; // the mark's outermost pixel
        QPoint inward;
    } sides[] = {
        {"left", {device.left() + inset, midY}, {1, 0}},
        {"right", {qRound((7 + 115 - 3) * ratio()) - 1, midY}, {-1, 0}},
        {"top", {midX, qRound((33 + 3) * ratio())}, {0, 1}},
        {"bottom", {midX, qRound((33 + 25 - 3) * ratio()) - 1}, {0, -1}},
    };
    for (const Side& side : sides) {
        for (int i = 0; i < width; ++i)
            EXPECT_TRUE(red(side.outer.x() + i * side.inward.x(), side.outer.y() + i * side.inward.y()))
                << side.name << " " << i;
        const QPoint before = side.outer - side.inward;
        const QPoint after = side.outer + width * side.inward;
        EXPECT_EQ(shown.pixelColor(before), QColor(Qt::gray)) << side.name;
        EXPECT_EQ(shown.pixelColor(after), QColor(Qt::gray)) << side.name;
    }
}

TEST(ScaledMarks, PixelCursorHasTheScaledSizeAndHotSpot)
{
    QImage hand(32, 32, QImage::Format_ARGB32);
    hand.fill(Qt::transparent);
    hand.setPixel(6, 0, qRgba(0, 0, 0, 255));
    const QCursor cursor = CursorTable::pixelCursor(hand, QPoint(6, 0), ratio());
    const int side = qRound(32 * ratio());
    EXPECT_EQ(cursor.pixmap().size(), QSize(side, side));
    EXPECT_EQ(cursor.pixmap().devicePixelRatio(), ratio());
    EXPECT_EQ(cursor.hotSpot(), QPoint(qRound(6 * ratio()), 0));
    // The hot spot's pixel, repeated, never smoothed.
    const QImage image = cursor.pixmap().toImage();
    EXPECT_EQ(qAlpha(image.pixel(cursor.hotSpot())), 255);
    EXPECT_EQ(qAlpha(image.pixel(cursor.hotSpot() + QPoint(int(ratio()) + 1, 0))), 0);
}

} // namespace
