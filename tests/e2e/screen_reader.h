#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// A running program as a screen reader reads it: its accessibility tree on the desktop's
// accessibility bus, read through libatspi as Orca reads it.
class ScreenReader {
public:
    // Turns the bus's screen-reader switch on, as a screen reader does when it starts, so that
    // programs started from now on describe themselves; off again when it ends.
    ScreenReader();
    ~ScreenReader();

    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // The session bus of scripts/test.sh, which the accessibility bus is found on.
    static bool haveBus();

    // One object of the tree, as a screen reader speaks it.
    struct Object {
        QString name;
        // AT-SPI's name of the role: "push button", "link", "image", "combo box", "text", ...
        QString role;
        QString description;
        // The names of the objects that label it.
        QStringList labels;
        QStringList actions;
        // The whole text of an object with text, such as a document.
        QString text;
        bool focusable = false;
        bool focused = false;
    };

    // Every object that the user can see in the windows of the program of process pid: it and
    // all its ancestors are showing. Empty while the program is not on the bus.
    std::vector<Object> showing(qint64 pid);
    // The showing object with the focus, once one satisfies test; none after the time.
    std::optional<Object> waitForFocus(qint64 pid, const std::function<bool(const Object&)>& test,
                                       int milliseconds = 10000);
    // Runs the press action of the showing object of the given role and name.
    bool press(qint64 pid, const QString& role, const QString& name);

    // What the program announced: an object that came into sight, with its role, name and
    // description. Heard from the moment this reader was made.
    struct Shown {
        QString role;
        QString name;
        QString description;
    };
    // Waits until the program has announced an object that satisfies test.
    bool waitForShown(const std::function<bool(const Shown&)>& test, int milliseconds = 10000);

private:
    struct Listener;
    Listener* listener_ = nullptr;
};
