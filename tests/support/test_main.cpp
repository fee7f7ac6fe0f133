#include "media/module_load.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test runs inside one application object, as the program does.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The modules lie beside the program in the build folder, not beside the tests.
    Modules::setFolder(QStringLiteral(QUINTARAL_MODULE_FOLDER));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
