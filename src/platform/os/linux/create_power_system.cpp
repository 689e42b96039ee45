#include "platform/os/linux/create_power_system.h"

#include <QDBusConnection>
#include <QtGlobal>
#include <iostream>

#include "platform/os/dry_run_power_system.h"
#include "platform/os/linux/linux_power_system.h"

namespace dormivo::os {

std::unique_ptr<PowerSystem> CreatePowerSystem() {
    if (qEnvironmentVariable(kDryRunVariable) == QLatin1String("1")) {
        PrintDryRunNotice(std::cerr);
        return std::make_unique<DryRunPowerSystem>(std::cerr);
    }
    return std::make_unique<LinuxPowerSystem>(QDBusConnection::systemBus(),
                                              QDBusConnection::sessionBus());
}

}  // namespace dormivo::os
