#include "ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> hymns(int count)
{
    std::vector<std::string> entries;
    entries.reserve(size_t(count));
    for (int n = 1; n <= count; ++n)
        entries.push_back("Hino n\xba " + std::to_string(n)); // "nº" in the catalogue's code page
    return entries;
}

// Opens the list over the given selection, moves one entry down in it with the keyboard and picks
// that entry with Return.
void pickTheNextInThePopup(QComboBox& list, int from)
{
    list.setCurrentIndex(from);
    list.showPopup();
    QAbstractItemView* view = list.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->indexAt(QPoint(2, 2)).isValid()) << "the popup shows entries";
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible()) << "a pick closes the popup";
}

} // namespace

// A drop-down list opens, shows and picks alike at any length; only a list past any real title's
// opens as a plain drop-down, and only while it is that long.
TEST(DropDownList, OrdinaryAndHugeListsOpenShowAndPick)
{
    QWidget window;
    window.resize(400, 300);
    QComboBox* list = Controls::addList(&window, "comboDoc", 0, 0, 385, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy picks(list, &QComboBox::activated);

    const struct {
        const char* name;
        int entries;
        bool plain;
    } cases[] = {
        {"ordinary", 3, false},
        {"just at the limit", Controls::longListEntries, false},
        {"a million", 1'000'000, true},
        {"ordinary again", 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Controls::fillList(*list, hymns(c.entries));
        ASSERT_EQ(list->count(), c.entries);
        EXPECT_EQ(list->style() != QApplication::style(), c.plain);
        EXPECT_EQ(list->style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, list) == 0,
                  c.plain
                      || QApplication::style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, list)
                             == 0);
        const int from = c.entries - 2;
        const int before = int(picks.count());
        pickTheNextInThePopup(*list, from);
        EXPECT_EQ(list->currentIndex(), c.entries - 1);
        EXPECT_EQ(list->currentText(), QStringLiteral("Hino nº %1").arg(c.entries));
        ASSERT_EQ(picks.count(), before + 1);
        EXPECT_EQ(picks.last().at(0).toInt(), c.entries - 1);
    }
}
