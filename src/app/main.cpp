#include "application.h"
#include "forms.h"
#include "instance_lock.h"
#include "quintaral_main.h"
#include "title_settings.h"

int main(int argc, char** argv)
{
    // Taken before anything else so that a second copy ends at once, silently, without a window.
    if (InstanceLock::acquire(TitleSettings::instanceLockName.toStdString())
        == InstanceLock::Outcome::AlreadyExists)
        return 0;
    Application app(argc, argv);
    Forms forms(QCoreApplication::applicationDirPath());
    formQuintaral->show();
    app.exec();
    return 0;
}
