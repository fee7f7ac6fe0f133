#include "controls/label.h"
#include "controls/list_box.h"
#include "controls/picture_box.h"
#include "tests/support/mouse_clicks.h"
#include "tests/support/qt_printers.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The clickable controls side by side in one shown window, as a user meets them.
class ClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 300);
        box = new PictureBox(&window);
        box->setGeometry(0, 0, 100, 50);
        label = new Label(QStringLiteral("https://www.example.org/"), &window);
        label->setGeometry(0, 60, 200, 20);
        list = new ListBox(&window);
        list->setGeometry(0, 100, 200, 150);
        list->setItemHeight(13);
        list->addItems({"Discurso", "Hino cantado", "Entrevista"});
        list->setCurrentRow(0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QPoint entry(int row) const { return list->entryRect(row).center(); }
    QStringList selected() const
    {
        QStringList texts;
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            texts << index.data().toString();
        return texts;
    }

    QWidget window;
    PictureBox* box = nullptr;
    Label* label = nullptr;
    ListBox* list = nullptr;
};

} // namespace

TEST_F(ClickTest, ADoubleClickIsOneClick)
{
    QSignalSpy boxClicks(box, &PictureBox::clicked);
    QSignalSpy labelClicks(label, &Label::clicked);
    QSignalSpy listClicks(list, &ListBox::clicked);
    doubleClick(box, {10, 10});
    doubleClick(label, {20, 5});
    doubleClick(list->viewport(), entry(1));
    EXPECT_EQ(boxClicks.count(), 1);
    EXPECT_EQ(labelClicks.count(), 1);
    EXPECT_EQ(listClicks.count(), 1);
    EXPECT_EQ(list->currentRow(), 1);

    // Clicks far enough apart are each a click.
    QTest::mouseClick(box, Qt::LeftButton, {}, {10, 10});
    QTest::mouseClick(box, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(boxClicks.count(), 3);
}

TEST_F(ClickTest, OnlyTheLeftButtonClicks)
{
    QSignalSpy boxClicks(box, &PictureBox::clicked);
    QSignalSpy labelClicks(label, &Label::clicked);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(box, button, {}, {10, 10});
        QTest::mouseClick(label, button, {}, {20, 5});
    }
    EXPECT_EQ(boxClicks.count(), 0);
    EXPECT_EQ(labelClicks.count(), 0);
}

// Only a left click picks: the other buttons neither move the selection nor raise the click,
// and no modifier takes the pick back.
TEST_F(ClickTest, ListPicksWithTheLeftButtonAndAlwaysKeepsOneEntry)
{
    QSignalSpy clicks(list, &ListBox::clicked);
    QWidget* area = list->viewport();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(area, button, {}, entry(2));
        doubleClick(area, entry(1), button);
    }
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(selected(), QStringList{"Discurso"});

    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        int row;
    } picks[] = {
        {"ctrl on the selected entry", Qt::ControlModifier, 0},
        {"ctrl on another entry", Qt::ControlModifier, 2},
        {"shift", Qt::ShiftModifier, 1},
        {"ctrl on it again", Qt::ControlModifier, 1},
        {"plain", {}, 0},
    };
    int expectedClicks = 0;
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.name);
        QTest::mouseClick(area, Qt::LeftButton, pick.modifiers, entry(pick.row));
        EXPECT_EQ(clicks.count(), ++expectedClicks);
        EXPECT_EQ(list->currentRow(), pick.row);
        EXPECT_EQ(selected(), QStringList{list->text(pick.row)});
    }

    // The keyboard moves the selection with the current entry, Ctrl or not.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(selected(), QStringList{"Hino cantado"});
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(selected(), QStringList{"Hino cantado"});
    EXPECT_EQ(clicks.count(), expectedClicks + 1);
}

// A catalogue's million entries are one list: picks, the keyboard and the selection behave as
// with three, and each entry reads as its own text.
TEST_F(ClickTest, AMillionEntriesPickAndMoveAsAFew)
{
    constexpr int entries = 1'000'000;
    std::vector<std::string> hymns;
    hymns.reserve(entries);
    for (int n = 1; n <= entries; ++n)
        hymns.push_back("Hino n\xba " + std::to_string(n)); // "nº" in the catalogue's code page
    list->setEntries(std::move(hymns));
    ASSERT_EQ(list->count(), entries);
    EXPECT_EQ(list->currentRow(), -1) << "a new list selects nothing";
    EXPECT_EQ(list->text(entries - 1), QStringLiteral("Hino nº 1000000"));
    list->setCurrentRow(0);

    QSignalSpy clicks(list, &ListBox::clicked);
    list->setFocus();
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
    } moves[] = {
        {"down", Qt::Key_Down, {}, 1},
        {"end", Qt::Key_End, {}, entries - 1},
        {"up from the last", Qt::Key_Up, {}, entries - 2},
        {"ctrl home", Qt::Key_Home, Qt::ControlModifier, 0},
        {"page down", Qt::Key_PageDown, {}, -1},
    };
    int expectedClicks = 0;
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        QTest::keyClick(list, move.key, move.modifiers);
        EXPECT_EQ(clicks.count(), ++expectedClicks);
        if (move.row >= 0)
            EXPECT_EQ(list->currentRow(), move.row);
        else
            EXPECT_GT(list->currentRow(), 1) << "a page is several entries";
        EXPECT_EQ(selected(), QStringList{list->text(list->currentRow())});
    }

    // The mouse picks what is shown where it clicks, far into the list too.
    list->setCurrentRow(entries - 1);
    list->scrollToBottom();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry(entries - 3));
    EXPECT_EQ(clicks.count(), ++expectedClicks);
    EXPECT_EQ(list->currentRow(), entries - 3);
    EXPECT_EQ(selected(), QStringList{QStringLiteral("Hino nº 999998")});
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, entry(entries - 2));
    EXPECT_EQ(list->currentRow(), entries - 3) << "other buttons leave the selection";

    // A new fill replaces the million at once.
    list->clear();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->currentRow(), -1);
}
