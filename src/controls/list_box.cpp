#include "controls/list_box.h"

#include "controls/list_entries.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>

class ListBox::ItemHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int pixels = 0;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (pixels > 0)
            size.setHeight(pixels);
        return size;
    }
};

ListBox::ListBox(QWidget* parent)
    : QListView(parent), entries_(new ListEntries(this)), itemHeight_(new ItemHeight(this))
{
    setModel(entries_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setItemDelegate(itemHeight_);
}

void ListBox::setEntries(std::vector<std::string> entries)
{
    entries_->setEntries(std::move(entries));
}

void ListBox::addItems(const QStringList& texts)
{
    const int first = count();
    entries_->insertRows(first, static_cast<int>(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        entries_->setData(entries_->index(first + i), texts[i], Qt::DisplayRole);
}

void ListBox::clear()
{
    entries_->setTexts({});
}

int ListBox::count() const
{
    return entries_->rowCount();
}

QString ListBox::text(int row) const
{
    return entries_->text(row);
}

int ListBox::currentRow() const
{
    return currentIndex().row();
}

void ListBox::setCurrentRow(int row)
{
    const QModelIndex index = entries_->index(row);
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
}

QRect ListBox::entryRect(int row) const
{
    return visualRect(entries_->index(row));
}

void ListBox::setItemHeight(int pixels)
{
    itemHeight_->pixels = pixels;
    doItemsLayout();
}

namespace {

// Only the left button picks; the others leave the list as it is.
bool picks(const QMouseEvent& event)
{
    return event.button() == Qt::LeftButton
           || (event.button() == Qt::NoButton && event.buttons() & Qt::LeftButton);
}

} // namespace

void ListBox::mousePressEvent(QMouseEvent* event)
{
    if (!picks(*event)) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
    click_.press(*event);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!picks(*event)) {
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
    click_.press(*event);
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton && !(event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!picks(*event)) {
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
    const bool onEntry = indexAt(event->position().toPoint()).isValid();
    if (click_.release(*event, viewport()->rect()) && onEntry)
        emit clicked();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListView::keyPressEvent(event);
    // Ctrl moves Qt's current entry without its selection; here the selection goes with it.
    if (const QModelIndex current = currentIndex();
        current.isValid() && !selectionModel()->isSelected(current))
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    if (currentRow() != before)
        emit clicked();
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (index.isValid() && command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        command = QItemSelectionModel::ClearAndSelect;
    return command;
}
