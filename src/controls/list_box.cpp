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

void ListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    click_.press(*event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    const QListWidgetItem* entry = itemAt(event->position().toPoint());
    if (click_.release(*event, viewport()->rect()) && entry)
        emit clicked();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        emit clicked();
}
