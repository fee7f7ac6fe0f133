#include "controls/accessible_role.h"

#include "controls/busy_work.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

const char* const roleProperty = "AccessibleRole";

// A panel lying under a later sibling that covers it is out of sight, though it stays visible.
bool covered(const QWidget& panel)
{
    const QWidget* parent = panel.parentWidget();
    if (!parent || !panel.isVisible())
        return false;
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(&panel) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings[i]);
        if (above && above->isVisible() && !above->isWindow()
            && above->property(roleProperty).toInt() == QAccessible::Grouping
            && above->geometry().contains(panel.geometry()))
            return true;
    }
    return false;
}

class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* control, QAccessible::Role role) : QAccessibleWidget(control, role)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (role() == QAccessible::Grouping && covered(*widget())) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (clickable())
            names.prepend(pressAction());
        return names;
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction() && clickable())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

    void doAction(const QString& name) override
    {
        // Queued: the click may open a modal window, which must not hold the bus's call. It is
        // the user's input, so while a job runs it is dropped, when asked and when it comes due.
        if (name == pressAction() && clickable()) {
            if (BusyWork::running())
                return;
            QWidget* control = widget();
            QMetaObject::invokeMethod(
                control,
                [control] {
                    if (!BusyWork::running())
                        QMetaObject::invokeMethod(control, "click");
                },
                Qt::QueuedConnection);
        } else
            QAccessibleWidget::doAction(name);
    }

private:
    bool clickable() const
    {
        const QWidget* control = widget();
        return control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)
               && control->metaObject()->indexOfMethod("click()") >= 0;
    }
};

QAccessibleInterface* describe(const QString&, QObject* object)
{
    auto* control = qobject_cast<QWidget*>(object);
    if (!control)
        return nullptr;
    const QVariant role = control->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new ControlAccessible(control, QAccessible::Role(role.toInt()));
}

} // namespace

void AccessibleRole::set(QWidget* control, QAccessible::Role role)
{
    // Installed after Qt's own, so asked first: the most derived class of ours answers.
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    (void)installed;
    control->setProperty(roleProperty, int(role));
    // Qt may already have described the control as a plain widget (a screen reader asked, or
    // its name was set): that description makes way for ours.
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(control);
    if (described && !dynamic_cast<ControlAccessible*>(described))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
}
