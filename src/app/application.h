#pragma once

#include <QApplication>
#include <QTranslator>

// The application object: names the title and, should a handler let an error through its guard,
// still keeps it from crossing Qt's frames. The program reads no command line: Qt is
// given the program's name alone, so that none of its own options (-platform, -stylesheet,
// ...) changes the program.
class Application : public QApplication {
    Q_OBJECT

public:
    explicit Application(char* programName);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // The program's icon, on every window.
    void giveIcon();
    bool iconGiven_ = false;
    // Qt's own texts (the platform's dialogs, buttons and context menus) in the user's language.
    QTranslator qtTexts_;
};
