// Failures of the Linux back end, as the PowerSystem interface reports them:
// a Windows error code, so that "Code: N" in an error report means the same
// on every platform, and a text that says what the Linux service answered.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "platform/os/linux/dbus_call.h"
#include "platform/os/power_system.h"

namespace dormivo::os {

inline constexpr std::uint32_t kErrorAccessDenied = 5;
inline constexpr std::uint32_t kErrorGenFailure = 31;
inline constexpr std::uint32_t kErrorNotSupported = 50;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;
inline constexpr std::uint32_t kErrorNotFound = 1168;
inline constexpr std::uint32_t kErrorPrivilegeNotHeld = 1314;
inline constexpr std::uint32_t kErrorTimeout = 1460;
inline constexpr std::uint32_t kErrorServiceUnavailable = 1722;

using SystemError = PowerFailure;

// "<who> did not carry out <method>: <D-Bus error name>: <its message>",
// with the code the error name stands for.
SystemError FromDBusError(const QString& who, const QString& method, const dbus::Reply& reply);

}  // namespace dormivo::os
