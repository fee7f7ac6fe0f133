// GLib's headers name struct fields "signals", which Qt's headers make a keyword: they come first.
#include <atspi/atspi.h>
#include <gio/gio.h>

#include "tests/e2e/screen_reader.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QVector>
#include <memory>

namespace {

QString owned(gchar* text)
{
    const QString copy = QString::fromUtf8(text ? text : "");
    g_free(text);
    return copy;
}

// libatspi answers errors through GError; a failed call reads as an empty answer.
struct Error {
    GError* error = nullptr;
    ~Error()
    {
        if (error)
            g_error_free(error);
    }
    GError** operator&()
    {
        if (error)
            g_clear_error(&error);
        return &error;
    }
};

template <class T> std::unique_ptr<T, void (*)(gpointer)> ref(T* object)
{
    return {object, g_object_unref};
}

// Sets the accessibility bus's screen-reader switch, as a screen reader does when it starts
// and ends.
void setScreenReaderEnabled(bool on)
{
    Error error;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus)
        return;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
        g_variant_new("(ssv)", "org.a11y.Status", "ScreenReaderEnabled", g_variant_new_boolean(on)),
        nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    if (reply)
        g_variant_unref(reply);
    g_object_unref(bus);
}

bool hasState(AtspiAccessible* object, AtspiStateType state)
{
    auto states = ref(atspi_accessible_get_state_set(object));
    return states && atspi_state_set_contains(states.get(), state);
}

ScreenReader::Object describe(AtspiAccessible* object)
{
    Error error;
    ScreenReader::Object seen;
    seen.name = owned(atspi_accessible_get_name(object, &error));
    seen.role = owned(atspi_accessible_get_role_name(object, &error));
    seen.description = owned(atspi_accessible_get_description(object, &error));
    seen.focusable = hasState(object, ATSPI_STATE_FOCUSABLE);
    seen.focused = hasState(object, ATSPI_STATE_FOCUSED);
    if (GArray* relations = atspi_accessible_get_relation_set(object, &error)) {
        for (guint i = 0; i < relations->len; ++i) {
            AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
            if (atspi_relation_get_relation_type(relation) == ATSPI_RELATION_LABELLED_BY)
                for (gint t = 0; t < atspi_relation_get_n_targets(relation); ++t) {
                    auto label = ref(atspi_relation_get_target(relation, t));
                    seen.labels << owned(atspi_accessible_get_name(label.get(), &error));
                }
            g_object_unref(relation);
        }
        g_array_free(relations, TRUE);
    }
    if (AtspiAction* actions = atspi_accessible_get_action_iface(object)) {
        const gint count = atspi_action_get_n_actions(actions, &error);
        for (gint i = 0; i < count; ++i)
            seen.actions << owned(atspi_action_get_action_name(actions, i, &error));
        g_object_unref(actions);
    }
    if (AtspiText* text = atspi_accessible_get_text_iface(object)) {
        const gint count = atspi_text_get_character_count(text, &error);
        seen.text = owned(atspi_text_get_text(text, 0, count, &error));
        g_object_unref(text);
    }
    return seen;
}

// The program's application object on the bus, read afresh on every question.
AtspiAccessible* application(qint64 pid)
{
    Error error;
    auto desktop = ref(atspi_get_desktop(0));
    const gint count = atspi_accessible_get_child_count(desktop.get(), &error);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop.get(), i, &error);
        if (!app)
            continue;
        if (atspi_accessible_get_process_id(app, &error) == guint(pid)) {
            atspi_accessible_set_cache_mask(app, ATSPI_CACHE_NONE);
            return app;
        }
        g_object_unref(app);
    }
    return nullptr;
}

// Calls visit for every showing object below object whose ancestors all show.
void walkShowing(AtspiAccessible* object, const std::function<void(AtspiAccessible*)>& visit,
                 int depth = 0)
{
    Error error;
    const gint count = atspi_accessible_get_child_count(object, &error);
    for (gint i = 0; i < count && depth < 40; ++i) {
        auto child = ref(atspi_accessible_get_child_at_index(object, i, &error));
        if (!child || !hasState(child.get(), ATSPI_STATE_SHOWING))
            continue;
        visit(child.get());
        walkShowing(child.get(), visit, depth + 1);
    }
}

void pollPause()
{
    g_main_context_iteration(nullptr, FALSE);
    QThread::msleep(20);
}

} // namespace

struct ScreenReader::Listener {
    AtspiEventListener* listener = nullptr;
    QVector<Shown> heard;

    static void onEvent(AtspiEvent* event, void* self)
    {
        if (event->detail1 == 1 && event->source) {
            Error error;
            Shown shown{owned(atspi_accessible_get_role_name(event->source, &error)),
                        owned(atspi_accessible_get_name(event->source, &error)),
                        owned(atspi_accessible_get_description(event->source, &error))};
            static_cast<Listener*>(self)->heard << shown;
        }
        g_boxed_free(ATSPI_TYPE_EVENT, event);
    }
};

ScreenReader::ScreenReader() : listener_(new Listener)
{
    atspi_init();
    setScreenReaderEnabled(true);
    listener_->listener = atspi_event_listener_new(&Listener::onEvent, listener_, nullptr);
    Error error;
    atspi_event_listener_register(listener_->listener, "object:state-changed:showing", &error);
}

ScreenReader::~ScreenReader()
{
    Error error;
    atspi_event_listener_deregister(listener_->listener, "object:state-changed:showing", &error);
    g_object_unref(listener_->listener);
    delete listener_;
    setScreenReaderEnabled(false);
}

bool ScreenReader::haveBus()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

std::vector<ScreenReader::Object> ScreenReader::showing(qint64 pid)
{
    std::vector<Object> seen;
    AtspiAccessible* app = application(pid);
    if (!app)
        return seen;
    walkShowing(app, [&](AtspiAccessible* object) { seen.push_back(describe(object)); });
    g_object_unref(app);
    return seen;
}

std::optional<ScreenReader::Object>
ScreenReader::waitForFocus(qint64 pid, const std::function<bool(const Object&)>& test,
                           int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    do {
        for (const Object& object : showing(pid))
            if (object.focused && test(object))
                return object;
        pollPause();
    } while (!deadline.hasExpired());
    return std::nullopt;
}

bool ScreenReader::press(qint64 pid, const QString& role, const QString& name)
{
    AtspiAccessible* app = application(pid);
    if (!app)
        return false;
    bool pressed = false;
    walkShowing(app, [&](AtspiAccessible* object) {
        if (pressed)
            return;
        const Object seen = describe(object);
        if (seen.role != role || seen.name != name || !seen.actions.contains("Press"))
            return;
        if (AtspiAction* actions = atspi_accessible_get_action_iface(object)) {
            Error error;
            pressed = atspi_action_do_action(actions, int(seen.actions.indexOf("Press")), &error);
            g_object_unref(actions);
        }
    });
    g_object_unref(app);
    return pressed;
}

bool ScreenReader::waitForShown(const std::function<bool(const Shown&)>& test, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    do {
        g_main_context_iteration(nullptr, FALSE);
        for (const Shown& shown : listener_->heard)
            if (test(shown))
                return true;
        pollPause();
    } while (!deadline.hasExpired());
    return false;
}
