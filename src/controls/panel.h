#pragma once

#include <QFrame>

// A plain panel without bevel or caption that groups other controls.
class Panel : public QFrame {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }
};
