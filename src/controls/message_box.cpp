#include "controls/message_box.h"

#include <QGridLayout>
#include <QSpacerItem>
#include <QStyle>

void MessageBox::showEvent(QShowEvent* event)
{
    // Before Qt fixes the box's size from its layout, as it does on every showing.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()); grid && !widened_) {
        widened_ = true;
        // The title bar's text is bold; beside it the window's icon and its buttons, each about
        // as wide as the bar is high.
        QFont bold = font();
        bold.setBold(true);
        const int bar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const int caption = QFontMetrics(bold).horizontalAdvance(windowTitle()) + 4 * bar;
        grid->addItem(new QSpacerItem(caption, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    QMessageBox::showEvent(event);
}
