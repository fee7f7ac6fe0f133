#include "app/application.h"

#include "controls/error_box.h"
#include "media/art_resources.h"
#include "ui/title_settings.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QWidget>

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
    // The title's own captions are Portuguese whatever the locale; the platform's follow it.
    // Without a catalogue for the locale Qt's texts stay in English.
    if (qtTexts_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTexts_);
}

void Application::giveIcon()
{
    QIcon icon;
    icon.addPixmap(ArtResources::pixmap(QStringLiteral("icon")));
    icon.addPixmap(ArtResources::pixmap(QStringLiteral("icon_256")));
    setWindowIcon(icon);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Asked before the event is handled: the receiver may be gone after it.
    const bool firstFrame = !iconGiven_ && event->type() == QEvent::Paint
                            && receiver->isWidgetType()
                            && static_cast<QWidget*>(receiver)->isWindow();
    bool handled = false;
    // Every handler runs inside its own guard; one that lets an error through is a fault of
    // ours, told on the log, and the error still reaches the error box, after this event.
    const bool guarded = guard([&] { handled = QApplication::notify(receiver, event); });
    if (!guarded)
        qWarning("An error escaped the handler of event %d", int(event->type()));
    if (firstFrame) {
        // The windows get their icon once the first frame is painted: handing the X server a
        // 256-pixel icon with the window costs that frame several milliseconds.
        iconGiven_ = true;
        QMetaObject::invokeMethod(
            this, [this] { guard([this] { giveIcon(); }); }, Qt::QueuedConnection);
    }
    return handled;
}
