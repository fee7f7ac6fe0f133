#include "app/application.h"

#include "title/art_resources.h"
#include "controls/error_box.h"
#include "ui/title_settings.h"

#include <QIcon>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(TitleSettings::applicationTitle);
    QIcon icon;
    icon.addPixmap(ArtResources::pixmap(QStringLiteral("icon")));
    icon.addPixmap(ArtResources::pixmap(QStringLiteral("icon_256")));
    setWindowIcon(icon);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
