#pragma once

#include "controls/click_tracker.h"

#include <QColor>
#include <QLabel>

// A caption that, like the title's other controls, can be clicked. Given the focus policy
// Qt::TabFocus it is reached with Tab, marks its text while it has the focus and is clicked with
// Return or Space. It never cuts its own text: when its text, font or size leaves the text taller
// than the label, whatever fonts the system draws it in, the label grows to hold it, its text
// staying where its alignment put it.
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
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Grows the label to the height its text needs; whether it had to.
    bool holdText();

    ClickTracker click_;
    QColor focusMark_;
};
