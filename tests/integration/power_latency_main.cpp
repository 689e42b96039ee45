// Measures how long a power action takes to reach logind: from just before
// each Do* call to the time stamp the logind mock logs for the request, on
// private buses. Prints the median per action; asserts nothing.
//
//   dormivo_power_latency [runs per action, default 21]
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "integration/dbus_mock.h"
#include "integration/private_buses.h"
#include "platform/os/linux/linux_power_system.h"
#include "power/power_actions.h"

namespace {

using dormivo::PowerActions;
using dormivo::test::DBusMock;

// Taking the vector by value leaves the caller's order alone while this copy is sorted. It needs
// at least one value: with none, the even branch would read before the start. For 4, 1, 3, 2 the
// sorted middle index is 2, so the result is (2 + 3) / 2 = 2.5; for 3, 1, 2 it is the value at
// index 1, which is 2.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Wall-clock time, because it is subtracted from the time stamps in the mock's log. A steady clock
// has an arbitrary starting point and could not be compared with them.
double EpochSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // atoi gives 0 for text that is not a number, and max turns that or a negative count into one
    // run, so Median is not handed an empty list.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    if (const QString why = DBusMock::WhyUnavailable(); !why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 2;
    }
    // Drops the display and session id inherited from the desktop this runs on, so the power code
    // cannot pick up the real session from them.
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_SESSION_ID");
    dormivo::test::PrivateBuses buses;
    QString error;
    if (!buses.Start(error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The addresses are known only after Start, and they must be in place before anything opens a
    // bus by way of the environment.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", buses.SystemAddress().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", buses.SessionAddress().toUtf8());

    DBusMock logind = DBusMock::Logind(buses);
    if (!logind.Start(error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // Gives the mock one session, c2, owned by the user running this program. The method added
    // next answers with the path of that same session for whatever process id it is asked about,
    // so the two ids must stay in step.
    logind.Control(QStringLiteral("AddSession"),
                   {QStringLiteral("c2"), QStringLiteral("seat0"), static_cast<quint32>(::getuid()),
                    QStringLiteral("tester"), true});
    logind.AddMethod(QStringLiteral("GetSessionByPID"), QStringLiteral("u"), QStringLiteral("o"),
                     QStringLiteral("ret = dbus.ObjectPath('/org/freedesktop/login1/session/c2')"));

    dormivo::os::LinuxPowerSystem system(buses.System(), buses.Session());
    PowerActions power(system);

    struct Action {
        const char* name;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"DoShutdown", [&] { power.DoShutdown(); }},
        {"DoReboot", [&] { power.DoReboot(); }},
        {"DoHibernate", [&] { power.DoHibernate(); }},
        {"DoLock", [&] { power.DoLock(); }},
        {"DoLogOff(Forced)", [&] { power.DoLogOff(dormivo::os::Forcing::Forced); }},
    };

    std::printf("%-16s %14s %14s   (median of %d runs)\n", "action", "to mock log ms", "call ms",
                runs);
    for (const Action& action : actions) {
        std::vector<double> toLog;
        std::vector<double> call;
        for (int run = 0; run < runs; ++run) {
            // Empties the log of entries from the setup or the previous run, so that what is read
            // after the action belongs to this run.
            logind.TakeLogEntries();
            // Two clocks are read because they serve different ends: the wall clock is compared
            // with the mock's stamp, while the steady one times the call itself and is immune to
            // clock adjustments. A start of 100.000 s and a last stamp of 100.012 s give 12.0 ms
            // to the log.
            const double start = EpochSeconds();
            const auto steadyStart = std::chrono::steady_clock::now();
            action.run();
            const auto steadyEnd = std::chrono::steady_clock::now();
            const auto entries = logind.TakeLogEntries();
            // Calling back() on an empty list is undefined, and a missing request would make the
            // median meaningless, so the whole program stops here with status 1.
            if (entries.empty()) {
                std::fprintf(stderr, "%s reached no logind call\n", action.name);
                return 1;
            }
            // The request is the last call an action makes.
            toLog.push_back((entries.back().time - start) * 1000.0);
            call.push_back(
                std::chrono::duration<double, std::milli>(steadyEnd - steadyStart).count());
        }
        std::printf("%-16s %14.1f %14.2f\n", action.name, Median(toLog), Median(call));
    }
    return 0;
}
