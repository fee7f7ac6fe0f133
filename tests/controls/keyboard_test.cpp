#include "controls/accessible_role.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "tests/support/qt_printers.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window with a control that takes the focus from Tab, beside a list that holds it first.
struct Window {
    QWidget window;
    QWidget before{&window};

    Window()
    {
        before.setFocusPolicy(Qt::StrongFocus);
        window.resize(300, 200);
    }
    void show(QWidget& control)
    {
        control.setFocusPolicy(Qt::TabFocus);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        before.setFocus();
    }
};

} // namespace

TEST(KeyboardClick, TabReachesAPictureBoxWhoseKeysClickItAndAMouseClickLeavesTheFocus)
{
    Window w;
    PictureBox box(&w.window);
    box.setGeometry(10, 10, 168, 28);
    w.show(box);
    QSignalSpy clicks(&box, &PictureBox::clicked);

    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(w.before.hasFocus());

    QTest::keyClick(&w.before, Qt::Key_Tab);
    ASSERT_TRUE(box.hasFocus());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool clicks;
    } keys[] = {
        {Qt::Key_Return, {}, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Space, {}, true},
        {Qt::Key_A, {}, false},
        {Qt::Key_Space, Qt::ShiftModifier, false},
        {Qt::Key_Return, Qt::ControlModifier, false},
    };
    for (const auto& key : keys) {
        clicks.clear();
        QTest::keyClick(&box, key.key, key.modifiers);
        EXPECT_EQ(clicks.count(), key.clicks ? 1 : 0) << QTest::toString(key.key);
    }
    // A held key clicks once: its repeats do nothing.
    clicks.clear();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(&box, &repeat);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(KeyboardClick, FocusMarkIsDrawnOnlyWhileTheBoxHasTheFocus)
{
    Window w;
    w.window.setStyleSheet("background: #00ff00");
    PictureBox box(&w.window);
    box.setGeometry(10, 10, 115, 24);
    QPixmap art(115, 24);
    art.fill(Qt::gray);
    box.setPicture(art);
    box.setFocusMark(Qt::red, 3);
    w.show(box);
    const auto pixel = [&](QPoint at) { return box.grab().toImage().pixelColor(at); };
    EXPECT_EQ(pixel({3, 12}), QColor(Qt::gray));
    box.setFocus(Qt::TabFocusReason);
    // Two pixels wide, three inside the edge, all around; the art inside and outside it.
    for (const QPoint at :
         {QPoint(3, 12), QPoint(4, 12), QPoint(111, 12), QPoint(60, 3), QPoint(60, 20)})
        EXPECT_EQ(pixel(at), QColor(Qt::red)) << at.x() << "," << at.y();
    for (const QPoint at : {QPoint(2, 12), QPoint(5, 12), QPoint(112, 12), QPoint(60, 12)})
        EXPECT_EQ(pixel(at), QColor(Qt::gray)) << at.x() << "," << at.y();
}

TEST(KeyboardClick, LinkLabelIsReachedAndClickedLikeAPictureBox)
{
    Window w;
    Label link(QStringLiteral("https://www.example.org/arte/"), &w.window);
    link.setGeometry(10, 10, 280, 20);
    w.show(link);
    QSignalSpy clicks(&link, &Label::clicked);
    QTest::keyClick(&w.before, Qt::Key_Tab);
    ASSERT_TRUE(link.hasFocus());
    QTest::keyClick(&link, Qt::Key_Return);
    QTest::keyClick(&link, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(AccessibleRole, ControlTellsItsRoleAndNameAndItsPressActionClicksIt)
{
    Window w;
    PictureBox button(&w.window);
    button.setGeometry(10, 10, 115, 24);
    button.setAccessibleName(QStringLiteral("Copiar"));
    AccessibleRole::set(&button, QAccessible::Button);
    PictureBox picture(&w.window);
    picture.setGeometry(10, 40, 100, 100);
    AccessibleRole::set(&picture, QAccessible::Graphic);
    picture.setAccessibleName(QStringLiteral("Encontro das águas"));
    w.show(button);
    QSignalSpy clicks(&button, &PictureBox::clicked);

    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->role(), QAccessible::Button);
    EXPECT_EQ(told->text(QAccessible::Name), QStringLiteral("Copiar"));
    EXPECT_TRUE(told->state().focusable);
    QAccessibleActionInterface* actions = told->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The click comes once the screen reader's call has returned.
    EXPECT_EQ(clicks.count(), 0);
    QTRY_COMPARE(clicks.count(), 1);

    // A picture without a click, out of Tab's reach, offers no press.
    QAccessibleInterface* image = QAccessible::queryAccessibleInterface(&picture);
    EXPECT_EQ(image->role(), QAccessible::Graphic);
    EXPECT_EQ(image->text(QAccessible::Name), QString::fromUtf8("Encontro das águas"));
    EXPECT_FALSE(image->state().focusable);
    EXPECT_FALSE(image->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

TEST(AccessibleRole, PanelCoveredByAnotherIsOutOfSightThoughVisible)
{
    QWidget base;
    base.resize(640, 480);
    Panel first(&base);
    Panel second(&base);
    Panel corner(&base);
    first.setGeometry(240, 0, 400, 480);
    second.setGeometry(240, 0, 400, 480);
    corner.setGeometry(0, 0, 100, 100);
    base.show();
    const auto outOfSight = [](Panel& panel) {
        return QAccessible::queryAccessibleInterface(&panel)->state().invisible;
    };
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&first)->role(), QAccessible::Grouping);
    EXPECT_TRUE(outOfSight(first));
    EXPECT_FALSE(outOfSight(second));
    first.raise();
    EXPECT_FALSE(outOfSight(first));
    EXPECT_TRUE(outOfSight(second));
    // A smaller panel in front covers nothing whole.
    corner.raise();
    EXPECT_FALSE(outOfSight(first));
    EXPECT_TRUE(first.isVisible() && second.isVisible());
}

// As desktop toolkits have it: no mark while the focus came from anything but a key, the mark
// once Tab has moved the focus, none again after a mouse click, back with the next Tab.
TEST(KeyboardClick, FocusMarkShowsOnlyOnceAKeyHasMovedTheFocus)
{
    Window w;
    w.window.setStyleSheet("background: #00ff00");
    PictureBox box(&w.window);
    box.setGeometry(10, 10, 115, 24);
    QPixmap art(115, 24);
    art.fill(Qt::gray);
    box.setPicture(art);
    box.setFocusMark(Qt::red, 0);
    PictureBox other(&w.window);
    other.setGeometry(10, 100, 50, 24);
    other.setFocusPolicy(Qt::TabFocus);
    w.show(box);
    const auto marked = [&] { return box.grab().toImage().pixelColor(0, 12) == QColor(Qt::red); };
    // A click anywhere: whatever earlier tests left, the marks are hidden now.
    QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(3, 3));

    box.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(box.hasFocus());
    EXPECT_FALSE(marked()) << "the focus given by the program at start";
    box.setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(marked()) << "the focus given with the window";

    w.before.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&w.before, Qt::Key_Tab);
    ASSERT_TRUE(box.hasFocus());
    EXPECT_TRUE(marked()) << "Tab moved the focus";

    QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(box.hasFocus()) << "a click leaves the focus where it is";
    EXPECT_FALSE(marked()) << "a mouse click hides the mark";

    QTest::keyClick(&box, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(box.hasFocus());
    EXPECT_TRUE(marked()) << "keys move the focus again";
}
