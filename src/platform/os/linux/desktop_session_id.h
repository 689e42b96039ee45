// SPDX-License-Identifier: MIT
// Which desktop session a process belongs to, by the XDG_SESSION_ID that
// the session's login gave it, and the bus name the verbs of that session
// are addressed to. Two sessions of one user may share one session bus; the
// name and the caller's own session keep their verbs apart.
#pragma once

#include <string>
#include <string_view>

namespace dormivo::os {

// This process's session id, empty when it has none (a cron job, a remote
// command, a test desktop).
std::string OwnDesktopSessionId();

// The session id in the environment of another process of the same user,
// empty when it has none or cannot be read.
std::string DesktopSessionIdOf(unsigned processId);

// "io.dormivo.Dormivo" without a session id, else
// "io.dormivo.Dormivo.Session_<id>" with the id's other characters than
// letters and digits written as _XX.
std::string VerbBusName(std::string_view sessionId);

}  // namespace dormivo::os
