#include "app/application.h"

#include "title/art_resources.h"
#include "controls/error_box.h"
#include "ui/title_settings.h"

#include <QIcon>

namespace {

// Qt keeps the arguments it is given for the application object's whole life.
int argumentCount = 1;
char* programArguments[2] = {};
char fallbackName[] = "quintaral";

int& nameAlone(char* programName)
{
    // A process may be started without arguments, its name included.
    programArguments[0] = programName ? programName : fallbackName;
    return argumentCount;
}

} // namespace

Application::Application(char* programName) : QApplication(nameAlone(programName), programArguments)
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
