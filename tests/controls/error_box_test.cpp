#include "base/error.h"
#include "controls/error_box.h"
#include "tests/support/modal_answer.h"

#include "tests/support/qt_printers.h"

#include <QMessageBox>

#include <gtest/gtest.h>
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
