// Starts the private buses once per test program and points this process's
// D-Bus environment at them before any connection is made. If they cannot
// be started, the environment points nowhere, so nothing can reach the
// machine's own buses, and every test that needs them fails.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "integration/private_buses.h"

namespace dormivo::test {

class PrivateBusEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // Null when the buses did not start; StartError() then says why.
    static PrivateBuses* Buses();
    static QString StartError();
    // Passes only when both D-Bus variables name the buses started here.
    static ::testing::AssertionResult PointsAtPrivateBuses();
};

}  // namespace dormivo::test
