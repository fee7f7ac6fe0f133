#include "base/error.h"
#include "controls/error_box.h"
#include "controls/message_box.h"
#include "tests/support/modal_answer.h"

#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

TEST(ErrorBoxText, AppendsFullStopAfterCharactersSortingAfterIt)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"File not found", "File not found."},
        {"JPEG error #53", "JPEG error #53."},
        {"Bitmap image is not valid", "Bitmap image is not valid."},
        {"Already ended.", "Already ended."},
        {"Ends with a comma,", "Ends with a comma,"},
        {"Ends with a dash -", "Ends with a dash -"},
        {"Ends with a slash/", "Ends with a slash/."},
        {"Question?", "Question?."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorBoxText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

TEST(Guard, ReportsWhatTheWorkThrowsAndSkipsTheRest)
{
    bool rest = false;
    bool ran = true;
    ModalAnswer().expect(QStringLiteral("Quintaral|Cannot open file x.|critical")).run([&] {
        ran = guard([&] {
            throw Error(QStringLiteral("Cannot open file x"));
            rest = true;
        });
    });
    EXPECT_FALSE(ran);
    EXPECT_FALSE(rest);

    ModalAnswer().expect(QStringLiteral("Quintaral|bad.|critical")).run([] {
        guard([] { throw std::runtime_error("bad"); });
    });

    // An allocation that fails, as a huge one does, is the run time's own error, and the
    // program goes on.
    ModalAnswer().expect(QStringLiteral("Quintaral|Out of memory.|critical")).run([&] {
        ran = guard([] { throw std::bad_alloc(); });
    });
    EXPECT_FALSE(ran);

    ModalAnswer().run([&] { ran = guard([] {}); });
    EXPECT_TRUE(ran);
}

// The box opens from a queued call: once the handler, and the event that ran it, are done.
TEST(Guard, TheBoxOpensOnceTheHandlerHasReturnedAlsoForAConnectedSignal)
{
    QObject sender;
    bool handlerReturned = false;
    const auto answer = [&](bool& openedAfter) {
        return [&](QWidget& box) {
            openedAfter = handlerReturned;
            if (auto* message = qobject_cast<QMessageBox*>(&box))
                message->done(QMessageBox::Ok);
        };
    };
    bool afterGuard = false;
    ModalAnswer().expect(QStringLiteral("Quintaral|late.|critical"), answer(afterGuard)).run([&] {
        guard([] { throw Error(QStringLiteral("late")); });
        handlerReturned = true;
    });
    EXPECT_TRUE(afterGuard);

    handlerReturned = false;
    bool afterSignal = false;
    connectGuarded(&sender, &QObject::objectNameChanged, &sender,
                   [] { throw Error(QStringLiteral("from a slot")); });
    ModalAnswer()
        .expect(QStringLiteral("Quintaral|from a slot.|critical"), answer(afterSignal))
        .run([&] {
            sender.setObjectName(QStringLiteral("renamed"));
            handlerReturned = true;
        });
    EXPECT_TRUE(afterSignal);
}

// A box with an empty or a short text is still as wide as its bold caption with the title bar's
// icon and buttons beside it, where Qt's own box leaves a window manager too little room; a long
// text widens it as before.
TEST(MessageBox, IsAtLeastAsWideAsItsCaptionWithTheTitleBarsButtons)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QString longText(200, QLatin1Char('m'));
    for (const QString& caption :
         {QStringLiteral("Quintaral"), QStringLiteral("Quintaral: nota sobre o autor")}) {
        const int captionWidth = QFontMetrics(bold).horizontalAdvance(caption) + 3 * bar;
        for (const QString& text : {QString(), QStringLiteral("."), longText}) {
            int width = 0;
            int plainWidth = 0;
            MessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok);
            QMessageBox plain(QMessageBox::Information, caption, text, QMessageBox::Ok);
            const auto measure = [](int& width) {
                return [&width](QWidget& shown) {
                    width = shown.width();
                    qobject_cast<QMessageBox*>(&shown)->accept();
                };
            };
            ModalAnswer()
                .expect(QStringLiteral("*"), measure(width))
                .expect(QStringLiteral("*"), measure(plainWidth))
                .run([&] {
                    box.exec();
                    plain.exec();
                });
            EXPECT_GT(width, captionWidth) << caption.toStdString() << ", " << text.size();
            EXPECT_GE(width, plainWidth) << caption.toStdString() << ", " << text.size();
        }
    }
}
