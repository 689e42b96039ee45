// SPDX-License-Identifier: MIT
// Who a process is, as the verbs' trust rule needs it: the user its token
// runs as and the desktop session it runs in. A verb is taken only from a
// process of the program's own user in the program's own session, the rule
// the session's power rights follow.
#pragma once

#include <cstdint>
#include <string>

namespace dormivo::gui::win32 {

// This process's user as a SID string ("S-1-5-21-…"); empty if the token
// cannot be read.
std::wstring CurrentUserSid();

// Whether the process runs as this process's user in this process's
// desktop session. False when either cannot be read (the process ended,
// or it may not be looked at).
bool IsSameUserAndSession(std::uint32_t processId);

// Random bytes from the system's generator; false if it failed.
bool FillRandom(void* buffer, std::uint32_t size);

}  // namespace dormivo::gui::win32
