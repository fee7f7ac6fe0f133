#pragma once

#include "controls/click_tracker.h"

#include <QListView>

class ListEntries;

#include <string>
#include <vector>

// A single-choice list whose click is the user's pick: a left click on an entry (also the one
// already selected) or a keyboard move of the selection. A selection set by the program, a
// click where there is no entry, or any other mouse button raises nothing; other buttons do
// not move the selection either, and no modifier takes a pick back: a pick always leaves its
// entry selected.
//
// The entries live in one list handed over whole and are turned into text only when shown, so
// that a catalogue's million entries cost the GUI thread a move, not a million items.
class ListBox : public QListView {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    // Replaces the entries with these, in the catalogue's code page; none is selected.
    void setEntries(std::vector<std::string> entries);
    void addItems(const QStringList& texts);
    void clear();

    int count() const;
    QString text(int row) const;
    // The selected row, -1 for none.
    int currentRow() const;
    // Selects the row alone (-1 clears the selection) without raising a pick.
    void setCurrentRow(int row);
    QRect entryRect(int row) const;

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
    ListEntries* entries_ = nullptr;
    ItemHeight* itemHeight_ = nullptr;
};
