#pragma once

#include "controls/click_tracker.h"

#include <QListWidget>

// A single-choice list whose click is the user's pick: a mouse click on an entry (also the one
// already selected) or a keyboard move of the selection. A selection set by the program, or a
// click where there is no entry, raises nothing.
class ListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    // Every entry this many pixels high.
    void setItemHeight(int pixels);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class ItemHeight;
    ClickTracker click_;
    ItemHeight* itemHeight_ = nullptr;
};
