// Failures of the Linux back end, as the PowerSystem interface reports them:
// a Windows error code, so that "Code: N" in an error report means the same
// on every platform, and a text that says what the Linux service answered.
#pragma once

#include <QString>
#include <string>

#include "platform/os/error_codes.h"
#include "platform/os/linux/dbus_call.h"
#include "platform/os/power_system.h"

namespace dormivo::os {

using SystemError = PowerFailure;

// "<who> did not carry out <method>: <D-Bus error name>: <its message>",
// with the code the error name stands for.
SystemError FromDBusError(const QString& who, const QString& method, const dbus::Reply& reply);

}  // namespace dormivo::os
