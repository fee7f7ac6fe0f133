#include "controls/focus_mark.h"

#include "controls/device_pixels.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

// Watches the whole application for what shows and hides the marks; the control with the focus
// is painted again when they change.
class KeyboardCues : public QObject {
public:
    bool shown = false;

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                show(true);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            show(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void show(bool on)
    {
        if (shown == on)
            return;
        shown = on;
        if (QWidget* focus = QApplication::focusWidget())
            focus->update();
    }
};

// Made by the first look, which a control's first paint makes before any key or click.
KeyboardCues* cues()
{
    static QPointer<KeyboardCues> watcher;
    if (!watcher && QCoreApplication::instance()) {
        watcher = new KeyboardCues;
        watcher->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
    return watcher;
}

} // namespace

bool FocusMark::shown()
{
    const KeyboardCues* watcher = cues();
    return watcher && watcher->shown;
}

bool FocusMark::clicks(const QKeyEvent& event)
{
    if (event.isAutoRepeat() || (event.modifiers() & ~Qt::KeypadModifier))
        return false;
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void FocusMark::draw(QPainter& painter, const QRect& area, const QColor& colour, int inset)
{
    if (!colour.isValid() || !shown())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto* widget = dynamic_cast<const QWidget*>(painter.device());
    const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
    if (ratio != 1.0) {
        // Edges and width in whole device pixels, so that at 150 % all four sides are equally
        // wide and none is smeared over a half pixel.
        const int width = qRound(2 * ratio);
        const QRect outer =
            DevicePixels::rect(*widget, area.adjusted(inset, inset, -inset, -inset));
        const QRect inner = outer.adjusted(width, width, -width, -width);
        const QRect sides[4] = {
            QRect(outer.topLeft(), QPoint(outer.right(), inner.top() - 1)),
            QRect(QPoint(outer.left(), inner.bottom() + 1), outer.bottomRight()),
            QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())),
            QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom()))};
        for (const QRect& side : sides)
            painter.fillRect(DevicePixels::area(*widget, side), colour);
        painter.restore();
        return;
    }
    painter.setBrush(Qt::NoBrush);
    // A two-pixel pen draws on both sides of its line: the line runs one pixel further in.
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(area).adjusted(inset + 1, inset + 1, -inset - 1, -inset - 1));
    painter.restore();
}
