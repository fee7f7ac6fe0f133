#include "controls/list_box.h"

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

ListBox::ListBox(QWidget* parent) : QListWidget(parent), itemHeight_(new ItemHeight(this))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(itemHeight_);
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
    QListWidget::mousePressEvent(event);
    click_.press(*event);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!picks(*event)) {
        event->accept();
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
    click_.press(*event);
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton && !(event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!picks(*event)) {
        event->accept();
        return;
    }
    QListWidget::mouseReleaseEvent(event);
    const QListWidgetItem* entry = itemAt(event->position().toPoint());
    if (click_.release(*event, viewport()->rect()) && entry)
        emit clicked();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // Ctrl moves Qt's current entry without its selection; here the selection goes with it.
    if (QListWidgetItem* current = currentItem(); current && !current->isSelected())
        setCurrentItem(current, QItemSelectionModel::ClearAndSelect);
    if (currentRow() != before)
        emit clicked();
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (index.isValid() && command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        command = QItemSelectionModel::ClearAndSelect;
    return command;
}
