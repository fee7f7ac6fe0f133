#include "base/process_end.h"
#include "media/module_load.h"
#include "ui/title_settings.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test runs inside one application object, as the program does.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int result = 0;
    {
        QApplication app(argc, argv);
        // The program's name, which its windows and error box are captioned with.
        QApplication::setApplicationName(TitleSettings::applicationTitle);
        // The modules lie beside the program in the build folder, not beside the tests.
        Modules::setFolder(QStringLiteral(QUINTARAL_MODULE_FOLDER));
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // As the program ends (app/main.cpp), without the static objects' destructors.
    endProcess(result);
}
