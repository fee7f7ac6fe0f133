#include "app/application.h"
#include "media/sound_player.h"
#include "os/instance_lock.h"
#include "os/session_bus.h"
#include "ui/forms.h"
#include "ui/title_settings.h"

#include <cstdio>
#include <cstdlib>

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
        SoundPlayer soundPlayer;
        Forms forms(QCoreApplication::applicationDirPath(), soundPlayer);
        sessionBus.finish();
        forms.formQuintaral().show();
        app.exec();
    }
    // The windows, the sound and the application object are gone. What is left are static
    // objects, among them Qt's PulseAudio engine, which drops its connection to the audio server
    // without taking its own lock: news from the server at that moment aborts the process. None
    // of them has anything left to write, so the process ends here, without their destructors.
    std::fflush(nullptr);
    std::_Exit(0);
}
