#include "application.h"

#include "error_box.h"
#include "title_settings.h"

#include <QIcon>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(TitleSettings::applicationTitle);
    setWindowIcon(QIcon(QStringLiteral(":/art/icon.png")));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
