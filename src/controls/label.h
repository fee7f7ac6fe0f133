#pragma once

#include "controls/click_tracker.h"

#include <QLabel>

// A caption that, like the title's other controls, can be clicked.
class Label : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ClickTracker click_;
};
