#include "ui/forms.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/modal_answer.h"
#include "controls/picture_box.h"
#include "ui/quintaral_display.h"
#include "ui/quintaral_full.h"
#include "ui/quintaral_main.h"
#include "tests/support/temp_data_folder.h"
#include "tests/ui/main_window_fixture.h"

#include "tests/support/qt_printers.h"
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ViewerTest : public MainWindowFixture<> {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        data.writeCatalog("[estados]\nAM=A\n[A]\nPaisagem1=x\nfigura1=square.jpg\n");
        data.writeFile("imagens/square.jpg", makeJpeg(framedPicture({300, 300}, Qt::red)));
        openForms();
    }

    // Clicks the explore view's picture and returns what the open viewer showed, after
    // clicking the viewer to close it.
    QSize clickPictureAndCloseViewer()
    {
        QSize seen;
        ModalAnswer()
            .expect(QStringLiteral("formFullScreen"),
                    [&](QWidget&) {
                        seen = formFullScreen->Fundo->picture().size();
                        QTest::mouseClick(formFullScreen->Fundo, Qt::LeftButton, {}, QPoint(1, 1));
                    })
            .run([] {
                QTest::mouseClick(formQuintaral->imageConheca, Qt::LeftButton, {}, QPoint(5, 5));
            });
        return seen;
    }
};

} // namespace

TEST_F(ViewerTest, WindowsExistHiddenAndTheViewerHasTheScreenSize)
{
    EXPECT_FALSE(formDisplay->isVisible());
    EXPECT_FALSE(formFullScreen->isVisible());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(formFullScreen->Fundo->size(), screen);
    EXPECT_TRUE(formFullScreen->Fundo->center());
    EXPECT_EQ(formFullScreen->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(formDisplay->size(), QSize(264, 51));
    EXPECT_TRUE(formDisplay->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(formDisplay->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(ViewerTest, ClickWithNothingDecodedReportsAndOpensNoViewer)
{
    ModalAnswer().expect(QStringLiteral("Quintaral|Bitmap image is not valid.|critical")).run([] {
        QTest::mouseClick(formQuintaral->imageConheca, Qt::LeftButton, {}, QPoint(5, 5));
    });
    EXPECT_FALSE(formFullScreen->isVisible());
    EXPECT_FALSE(formFullScreen->Fundo->hasPicture());
}

TEST_F(ViewerTest, PictureOpensFittedToTheScreenAndAClickClosesIt)
{
    QTest::mouseClick(formQuintaral->buttonConheca, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(formQuintaral->imageConheca->hasPicture());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int side = std::min(screen.width(), screen.height());
    EXPECT_EQ(clickPictureAndCloseViewer(), QSize(side, side));
    EXPECT_FALSE(formFullScreen->isVisible());
    // Fitted anew every time, from the shared picture.
    formFullScreen->Fundo->clearPicture();
    EXPECT_EQ(clickPictureAndCloseViewer(), QSize(side, side));
}

TEST_F(ViewerTest, NoticeShowsDuringTheWorkAndAlwaysCleansUp)
{
    bool sawNotice = false;
    formDisplay->runWithNotice(QStringLiteral("Aguarde... Imprimindo"), [&] {
        sawNotice = formDisplay->isVisible() && !formQuintaral->isEnabled()
                    && formDisplay->labelDisplay->text() == QStringLiteral("Aguarde... Imprimindo");
    });
    EXPECT_TRUE(sawNotice);
    EXPECT_FALSE(formDisplay->isVisible());
    EXPECT_TRUE(formQuintaral->isEnabled());

    EXPECT_THROW(formDisplay->runWithNotice(QStringLiteral("Alterando papel de parede"),
                                            [] { throw Error(QStringLiteral("Printer failed")); }),
                 Error);
    EXPECT_FALSE(formDisplay->isVisible());
    EXPECT_TRUE(formQuintaral->isEnabled());
}

TEST_F(ViewerTest, LongNoticeTextWrapsCentredInTheBox)
{
    QLabel* label = formDisplay->labelDisplay;
    EXPECT_EQ(label->geometry(), QRect(0, 0, 264, 51));
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    label->setText(
        QStringLiteral("Aguarde... Imprimindo um texto longo demais para caber numa linha só"));
    EXPECT_GT(label->heightForWidth(264), label->fontMetrics().height());
}
