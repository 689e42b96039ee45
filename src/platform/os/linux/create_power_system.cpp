/*
 * Chooses between the printing dry run and the real back end by reading one environment variable
 * on each call; the buses are connected only for the real one.
 */
#include "platform/os/linux/create_power_system.h"

#include <QDBusConnection>
#include <cstdlib>

#include "platform/os/linux/linux_power_system.h"

namespace dormivo::os {

std::unique_ptr<PowerSystem> CreatePowerSystem() {
    if (DryRunRequested(std::getenv(kDryRunVariable))) {
        PrintDryRunNotice();
        return std::make_unique<DryRunPowerSystem>();
    }
    return std::make_unique<LinuxPowerSystem>(QDBusConnection::systemBus(),
                                              QDBusConnection::sessionBus());
}

}  // namespace dormivo::os
