// Failures of the Linux back end, as the PowerSystem interface reports them:
// a Windows error code, so that "Code: N" in an error report means the same
// on every platform, and a text that says what the Linux service answered.
#pragma once

#include <QString>
#include <string>

#include "platform/os/error_codes.h"
#include "platform/os/linux/dbus_call.h"
#include "platform/os/system_error.h"

namespace dormivo::os {

// "<who> did not carry out <method>: <D-Bus error name>: <its message>"
// ("gave no answer to" when the call timed out), with the code the error
// name stands for.
SystemError FromDBusError(const QString& who, const QString& method, const dbus::Reply& reply);

}  // namespace dormivo::os
