#pragma once

#include "ui/section.h"

#include <functional>

class Panel;
class QWidget;

// The section switch of the base layer: prepares the section's view, silences the sound, then
// shows the section's panel in front with its first control focused. Panels are never hidden: the
// ones chosen before stay beneath the front one.
class SectionSwitch {
public:
    // The panels are the children of panelBase tagged with their section.
    SectionSwitch(QWidget& panelBase, std::function<void(Section)> prepare,
                  std::function<void()> silence);

    // A failing preparation leaves the panels as they were and is passed on.
    void show(Section section);
    // The panel shown last, in front; null before the first switch.
    Panel* front() const;
    // Whether control lies on a content panel that the front one covers.
    bool covered(const QWidget& control) const;

private:
    Panel* panelOf(Section section) const;

    QWidget& panelBase_;
    std::function<void(Section)> prepare_;
    std::function<void()> silence_;
};
