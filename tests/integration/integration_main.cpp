// Qt DBus wants an application object; the buses come up before the first
// test and go down after the last.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "integration/private_bus_environment.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new dormivo::test::PrivateBusEnvironment);
    return RUN_ALL_TESTS();
}
