// The offset of local time from UTC under a Windows time-zone description,
// as the system applies it (daylight saving and dynamic rules included).
#pragma once

#include <cstdint>

#include "platform/os/windows/windows_api.h"

namespace dormivo {

// At the real instant utcMs (milliseconds since 1899-12-30 00:00 UTC);
// instants the system cannot convert keep the zone's standard offset.
std::int64_t UtcOffsetUnder(const DYNAMIC_TIME_ZONE_INFORMATION& zone, std::int64_t utcMs);

}  // namespace dormivo
