#pragma once

#include <QApplication>

// The application object: names the title and reports, in the error box, any error that
// escapes a handler, so that none crosses a Qt frame.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
