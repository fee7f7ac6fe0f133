#include "app/application.h"
#include "base/process_end.h"
#include "controls/error_box.h"
#include "media/sound_player.h"
#include "os/instance_lock.h"
#include "os/session_bus.h"
#include "ui/forms.h"
#include "ui/title_settings.h"

int main(int, char** argv)
{
    // Taken before anything else so that a second copy ends at once, silently, without a window.
    if (InstanceLock::acquire(TitleSettings::instanceLockName.toStdString())
        == InstanceLock::Outcome::AlreadyExists)
        return 0;
    {
        // Started first: it connects while the application object connects to the display.
        SessionBusWarmUp sessionBus;
        Application app(argv[0]);
        SoundPlayer soundPlayer([](const QString& text) { reportError(text); });
        Forms forms(QCoreApplication::applicationDirPath(), soundPlayer);
        sessionBus.finish();
        forms.formQuintaral().show();
        app.exec();
    }
    // The windows, the sound and the application object are gone; what is left are static objects.
    endProcess(0);
}
