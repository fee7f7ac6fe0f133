#include "tests/support/real_part.h"

#include <QProcess>

#include <gtest/gtest.h>

// The warm-up runs before the application object exists, as in the program: Qt must still take
// the program's own thread for its main thread, and the bus must be connected once it is done.
TEST(SessionBusWarmUp, ConnectsBeforeTheApplicationObjectWithoutTakingItsThread)
{
    SKIP_WITHOUT_PART(!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty(), "accessibility");
    QProcess starter;
    starter.start(QStringLiteral(QUINTARAL_SESSION_BUS_STARTER), {});
    ASSERT_TRUE(starter.waitForFinished(30000));
    EXPECT_EQ(starter.exitCode(), 0) << starter.readAllStandardError().toStdString();
    EXPECT_EQ(starter.readAllStandardOutput().trimmed(), "connected");
}
