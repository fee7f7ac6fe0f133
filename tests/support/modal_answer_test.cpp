#include "tests/support/modal_answer.h"

#include <QDialog>
#include <QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

void showBox(const QString& text, QMessageBox::Icon icon = QMessageBox::Information)
{
    QMessageBox box(icon, QStringLiteral("Quintaral"), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

TEST(MatchesPattern, StarStandsForAnyTextItselfIncluded)
{
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"a|b", "a|b", true},
        {"a|b", "a|", false},
        {"a|b|c", "a|*|c", true},
        {"a||c", "a|*|c", true},
        {"a|c", "a|*|c", false},
        {"Quintaral|queue /tmp/x refused|critical", "Quintaral|*/tmp/x*|critical", true},
        {"Quintaral|queue refused|critical", "Quintaral|*/tmp/x*|critical", false},
        {"abab", "ab*ab", true},
        {"aba", "ab*ba", false},
        {"a*b", "a*b", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesPattern(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)),
                  c.matches)
            << c.text << " against " << c.pattern;
}

TEST(ModalAnswer, RecordsEveryWindowInOrderAndAnswersEachAsTold)
{
    int looked = 0;
    bool rejected = false;
    const QStringList seen =
        ModalAnswer()
            .expect(QStringLiteral("Quintaral|first|information"))
            .expect(QStringLiteral("chooser"),
                    [](QWidget& window) { static_cast<QDialog&>(window).reject(); })
            .expect(QStringLiteral("Quintaral|*|critical"))
            .onBox([&](const QMessageBox& box) {
                looked += box.standardButtons() == QMessageBox::Ok ? 1 : 0;
            })
            .run([&] {
                showBox(QStringLiteral("first"));
                QDialog chooser;
                chooser.setObjectName(QStringLiteral("chooser"));
                rejected = chooser.exec() == QDialog::Rejected;
                showBox(QStringLiteral("second"), QMessageBox::Critical);
            });
    EXPECT_EQ(seen,
              (QStringList{"Quintaral|first|information", "chooser", "Quintaral|second|critical"}));
    EXPECT_TRUE(rejected);
    EXPECT_EQ(looked, 2);
}

TEST(ModalAnswer, FailsOnAWindowNobodyExpectedAndOnOneThatNeverCame)
{
    EXPECT_NONFATAL_FAILURE(
        ModalAnswer().expect(QStringLiteral("Quintaral|first|information")).run([] {
            showBox(QStringLiteral("first"));
            showBox(QStringLiteral("a second box"));
        }),
        "a modal window nobody expected: Quintaral|a second box|information");
    EXPECT_NONFATAL_FAILURE(
        ModalAnswer().expect(QStringLiteral("Quintaral|*|information")).run([] {}),
        "an expected modal window never opened: Quintaral|*|information");
}
