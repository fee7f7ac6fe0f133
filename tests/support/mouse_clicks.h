#pragma once

#include <QTest>
#include <QWidget>

// A double click on a shown widget as the platform delivers it: the events go to the widget's
// window and Qt itself turns the second press into the double click, as for a user's mouse.
inline void doubleClick(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* top = widget->window();
    QTest::mouseDClick(top->windowHandle(), button, {}, widget->mapTo(top, at));
}
