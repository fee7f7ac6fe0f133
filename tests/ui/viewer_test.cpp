#include "base/error.h"
#include "controls/picture_box.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/modal_answer.h"
#include "tests/support/paint_count.h"
#include "tests/support/temp_data_folder.h"
#include "tests/ui/main_window_fixture.h"

#include "controls/busy_work.h"
#include "tests/support/qt_printers.h"
#include "ui/quintaral_display.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <gtest/gtest.h>

namespace {

class ViewerTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        data.writeCatalog("[estados]\nAM=A\n[A]\nPaisagem1=x\nfigura1=square.jpg\n");
        data.writeFile("imagens/square.jpg", makeJpeg(framedPicture({300, 300}, Qt::red)));
        window = openShown();
    }
    PictureBox& screenBox() { return control<PictureBox>(viewer(), QStringLiteral("Fundo")); }
    QLabel& labelDisplay() { return control<QLabel>(notice(), QStringLiteral("labelDisplay")); }
    void click(const char* name)
    {
        QTest::mouseClick(&find<PictureBox>(name), Qt::LeftButton, {}, QPoint(5, 5));
    }

    TformQuintaral* window = nullptr;

    // Clicks the explore view's picture and returns what the open viewer showed, after
    // clicking the viewer to close it.
    QSize clickPictureAndCloseViewer()
    {
        QSize seen;
        ModalAnswer()
            .expect(QStringLiteral("formFullScreen"),
                    [&](QWidget&) {
                        seen = screenBox().picture().size();
                        QTest::mouseClick(&screenBox(), Qt::LeftButton, {}, QPoint(1, 1));
                    })
            .run([&] { click("imageConheca"); });
        return seen;
    }
};

} // namespace

TEST_F(ViewerTest, WindowsExistHiddenAndTheViewerHasTheScreenSize)
{
    EXPECT_FALSE(notice().isVisible());
    EXPECT_FALSE(viewer().isVisible());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(screenBox().size(), screen);
    EXPECT_TRUE(screenBox().center());
    EXPECT_EQ(viewer().palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(notice().size(), QSize(264, 51));
    EXPECT_TRUE(notice().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(notice().windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(ViewerTest, ClickWithNothingDecodedReportsAndOpensNoViewer)
{
    ModalAnswer().expect(QStringLiteral("Quintaral|Bitmap image is not valid.|critical")).run([&] {
        click("imageConheca");
    });
    EXPECT_FALSE(viewer().isVisible());
    EXPECT_FALSE(screenBox().hasPicture());
}

TEST_F(ViewerTest, PictureOpensFittedToTheScreenAndAClickClosesIt)
{
    click("buttonConheca");
    ASSERT_TRUE(find<PictureBox>("imageConheca").hasPicture());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int side = std::min(screen.width(), screen.height());
    EXPECT_EQ(clickPictureAndCloseViewer(), QSize(side, side));
    EXPECT_FALSE(viewer().isVisible());
    // Fitted anew every time, from the shared picture.
    screenBox().clearPicture();
    EXPECT_EQ(clickPictureAndCloseViewer(), QSize(side, side));
}

TEST_F(ViewerTest, NoticeShowsDuringTheWorkAndAlwaysCleansUp)
{
    bool sawNotice = false;
    bool onWorker = false;
    notice().runWithNotice(QStringLiteral("Aguarde... Imprimindo"), [&] {
        onWorker = QThread::currentThread() != qApp->thread();
        BusyWork::onGuiThread([&] {
            // The main window takes no input, yet is not disabled, so it keeps its look.
            sawNotice = notice().isVisible() && window->isEnabled() && notice().busy()
                        && labelDisplay().text() == QStringLiteral("Aguarde... Imprimindo");
        });
    });
    EXPECT_TRUE(onWorker) << "the work ran on the GUI thread";
    EXPECT_TRUE(sawNotice);
    EXPECT_FALSE(notice().isVisible());
    EXPECT_FALSE(notice().busy());

    EXPECT_THROW(notice().runWithNotice(QStringLiteral("Alterando papel de parede"),
                                        [] { throw Error(QStringLiteral("Printer failed")); }),
                 Error);
    EXPECT_FALSE(notice().isVisible());
    EXPECT_TRUE(window->isEnabled());
}

// While a job runs the GUI thread is free: the main window repaints when asked, and drops every
// click and key of the user, so that no second job (nor anything else) can begin.
TEST_F(ViewerTest, WhileTheJobRunsTheWindowRepaintsAndTakesNoInput)
{
    click("buttonConheca");
    ASSERT_TRUE(find<PictureBox>("imageConheca").hasPicture());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    PaintCount paints(*window);
    std::atomic<bool> tried = false;
    bool busyMeanwhile = false;
    bool enabledMeanwhile = true;
    // Inside the job's wait, on the GUI thread, as the user's input would come.
    QTimer::singleShot(0, window, [&] {
        busyMeanwhile = notice().busy();
        window->update();
        for (const char* button : {"buttonWallpaper", "buttonImprimir", "buttonCopiar",
                                   "imageConheca", "buttonDocumentos", "buttonSair"})
            click(button);
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClick(window, Qt::Key_Space);
        enabledMeanwhile = window->isEnabled();
        QTimer::singleShot(100, window, [&] { tried = true; });
    });
    const QStringList seen = ModalAnswer().run([&] {
        notice().runWithNotice(QStringLiteral("Alterando papel de parede"), [&] {
            while (!tried)
                QThread::msleep(5);
        });
    });
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_TRUE(enabledMeanwhile) << "the window keeps its look";
    EXPECT_TRUE(seen.isEmpty()) << seen.join(' ').toStdString();
    EXPECT_GT(paints.count, 0) << "the window did not repaint during the job";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_FALSE(QFile::exists(home.filePath("quintaral/Quintaral.bmp")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(viewer().isVisible());
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(ViewerTest, LongNoticeTextWrapsCentredInTheBox)
{
    QLabel* label = &labelDisplay();
    EXPECT_EQ(label->geometry(), QRect(0, 0, 264, 51));
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    label->setText(
        QStringLiteral("Aguarde... Imprimindo um texto longo demais para caber numa linha só"));
    EXPECT_GT(label->heightForWidth(264), label->fontMetrics().height());
}
