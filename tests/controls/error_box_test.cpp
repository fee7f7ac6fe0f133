#include "base/error.h"
#include "controls/error_box.h"
#include "tests/support/modal_answer.h"

#include "tests/support/qt_printers.h"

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
