#pragma once

#include "controls/click_tracker.h"

#include <QListWidget>

// A single-choice list whose click is the user's pick: a left click on an entry (also the one
// already selected) or a keyboard move of the selection. A selection set by the program, a
// click where there is no entry, or any other mouse button raises nothing; other buttons do
// not move the selection either, and no modifier takes a pick back: a pick always leaves its
// entry selected.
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
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    class ItemHeight;
    ClickTracker click_;
    ItemHeight* itemHeight_ = nullptr;
};
