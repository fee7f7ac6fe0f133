#pragma once

#include "controls/accessible_role.h"

#include <QFrame>

// A plain panel without bevel or caption that groups other controls; to a screen reader a
// panel, named by its accessibleName, and out of sight while a panel in front covers it.
class Panel : public QFrame {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr) : QFrame(parent)
    {
        setFrameShape(QFrame::NoFrame);
        AccessibleRole::set(this, QAccessible::Grouping);
    }
};
