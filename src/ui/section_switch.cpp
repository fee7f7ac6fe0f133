#include "ui/section_switch.h"

#include "controls/panel.h"
#include "ui/controls.h"

SectionSwitch::SectionSwitch(QWidget& panelBase, std::function<void(Section)> prepare,
                             std::function<void()> silence)
    : panelBase_(panelBase), prepare_(std::move(prepare)), silence_(std::move(silence))
{
}

Panel* SectionSwitch::panelOf(Section section) const
{
    for (QObject* child : panelBase_.children()) {
        auto* panel = qobject_cast<Panel*>(child);
        if (panel && Controls::section(panel) == section)
            return panel;
    }
    return nullptr;
}

void SectionSwitch::show(Section section)
{
    prepare_(section);
    silence_();
    Panel* target = panelOf(section);
    if (!target)
        return;
    target->show();
    for (QObject* child : target->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && Controls::tabPosition(control) == 0
            && (control->focusPolicy() & Qt::TabFocus))
            control->setFocus(Qt::OtherFocusReason);
    }
    target->raise();
}

Panel* SectionSwitch::front() const
{
    // Raising puts a panel last among its siblings: the front one is the last visible one.
    Panel* front = nullptr;
    for (QObject* child : panelBase_.children()) {
        auto* panel = qobject_cast<Panel*>(child);
        if (panel && Controls::section(panel) != Section::None && panel->isVisible())
            front = panel;
    }
    return front;
}

bool SectionSwitch::covered(const QWidget& control) const
{
    const Panel* top = front();
    for (const QWidget* up = &control; up && up != &panelBase_; up = up->parentWidget())
        if (up->parentWidget() == &panelBase_ && qobject_cast<const Panel*>(up) && up != top)
            return true;
    return false;
}
