#include "controls/label.h"

#include "tests/support/qt_printers.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The rows of an image that hold ink (any pixel darker than mid-grey), top to bottom.
int inkRows(const QImage& image)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
    return rows;
}

// text in font drawn with nothing to cut it.
int freeInkRows(const QString& text, const QFont& font)
{
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    return inkRows(image);
}

} // namespace

// The credits' names in a box as high as their font's pixel size, a face with deep descenders,
// characters that only a fallback font draws: the label grows until nothing is cut, and its text
// stays on the side it is aligned to.
TEST(Label, NeverCutsItsOwnText)
{
    const struct {
        const char* text;
        const char* family;
        int pixels;
        Qt::Alignment alignment;
    } cases[] = {
        {"Albuquerque, Tiago e Sampaio", "Liberation Sans", 16, Qt::AlignHCenter | Qt::AlignTop},
        {"Albuquerque, Tiago e Sampaio", "DejaVu Sans", 11, Qt::AlignLeft | Qt::AlignVCenter},
        {"Gravura \u0192 \u2191 \u263A jq", "Liberation Sans", 11, Qt::AlignLeft | Qt::AlignBottom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QWidget panel;
        panel.resize(640, 480);
        QPalette white = panel.palette();
        white.setColor(QPalette::Window, Qt::white);
        white.setColor(QPalette::WindowText, Qt::black);
        panel.setPalette(white);
        auto* label = new Label(QString::fromUtf8(c.text), &panel);
        label->setAlignment(c.alignment);
        label->setGeometry(20, 100, 400, c.pixels);
        QFont font(QLatin1String(c.family));
        font.setPixelSize(c.pixels);
        label->setFont(font);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

        EXPECT_GT(label->height(), c.pixels);
        EXPECT_EQ(inkRows(label->grab().toImage()), freeInkRows(label->text(), font));
        if (c.alignment & Qt::AlignTop) {
            EXPECT_EQ(label->y(), 100);
        } else if (c.alignment & Qt::AlignBottom) {
            EXPECT_EQ(label->geometry().bottom(), 100 + c.pixels - 1);
        }
    }
}

// A text set later that needs more room than the label has gets it before it is drawn.
TEST(Label, HoldsATextSetLater)
{
    QWidget panel;
    panel.resize(640, 480);
    auto* label = new Label(QStringLiteral("a"), &panel);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    label->setFont(font);
    label->setGeometry(20, 100, 400, 12);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    label->setText(QStringLiteral("Tiago\nSampaio"));
    label->repaint();
    EXPECT_GE(label->height(), 2 * QFontMetrics(font).height());
}
