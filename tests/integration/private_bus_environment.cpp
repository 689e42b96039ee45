/*
 * Holds one pair of private bus daemons for the whole test program and keeps the two D-Bus
 * variables in step with them. SetUp first aims the variables at a dead address and replaces it
 * once both daemons run, and TearDown destroys the daemons. The daemons and the reason for a
 * failed start live in file-level variables, which is how the static methods can answer without an
 * instance.
 */
#include "integration/private_bus_environment.h"

#include <QtGlobal>

namespace dormivo::test {

namespace {

std::unique_ptr<PrivateBuses> buses;
QString startError;

const char* const kSystemVariable = "DBUS_SYSTEM_BUS_ADDRESS";
const char* const kSessionVariable = "DBUS_SESSION_BUS_ADDRESS";

}  // namespace

void PrivateBusEnvironment::SetUp() {
    const QByteArray nowhere = "unix:path=/nonexistent/dormivo-tests-use-private-buses-only";
    qputenv(kSystemVariable, nowhere);
    qputenv(kSessionVariable, nowhere);
    // No display either: a monitor-off test must never blank a real screen.
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");

    auto started = std::make_unique<PrivateBuses>();
    // Returning here leaves the dead addresses in force and buses null; the local object stops
    // whichever daemon did start.
    if (!started->Start(startError)) return;
    qputenv(kSystemVariable, started->SystemAddress().toUtf8());
    qputenv(kSessionVariable, started->SessionAddress().toUtf8());
    // Handed over last, so a non-null Buses() during the tests means both variables had already
    // been set.
    buses = std::move(started);
}

void PrivateBusEnvironment::TearDown() { buses.reset(); }

PrivateBuses* PrivateBusEnvironment::Buses() { return buses.get(); }

QString PrivateBusEnvironment::StartError() { return startError; }

::testing::AssertionResult PrivateBusEnvironment::PointsAtPrivateBuses() {
    if (!buses)
        return ::testing::AssertionFailure()
               << "refusing to run: the private D-Bus daemons did not start: "
               << startError.toStdString();
    for (const char* variable : {kSystemVariable, kSessionVariable}) {
        // Read afresh from the environment, since a test may have changed the variable after
        // SetUp.
        const QString address = qEnvironmentVariable(variable);
        if (!buses->IsOurs(address))
            return ::testing::AssertionFailure()
                   << "refusing to run: " << variable << " is \"" << address.toStdString()
                   << "\", not a bus this test started";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace dormivo::test
