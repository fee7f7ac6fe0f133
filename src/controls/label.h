#pragma once

#include "controls/click_tracker.h"

#include <QColor>
#include <QLabel>

// A caption that, like the title's other controls, can be clicked. Given the focus policy
// Qt::TabFocus it is reached with Tab, marks its text while it has the focus and is clicked with
// Return or Space.
class Label : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The colour of the frame drawn around the text while the label has the focus.
    void setFocusMark(const QColor& colour);

public slots:
    // What a mouse click does: the keyboard and a screen reader click through here.
    void click();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ClickTracker click_;
    QColor focusMark_;
};
