// SPDX-License-Identifier: MIT
#include "platform/os/linux/desktop_session_id.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/os/linux/control_bus.h"

namespace dormivo::os {

namespace {
constexpr std::string_view kSessionVariable = "XDG_SESSION_ID=";
}

std::string OwnDesktopSessionId() {
    // getenv gives null for an unset variable, which must not reach the std::string constructor.
    const char* id = std::getenv("XDG_SESSION_ID");
    return id ? id : "";
}

std::string DesktopSessionIdOf(unsigned processId) {
    // Linux shows here the environment the process was started with, so a variable it sets later
    // is not seen.
    std::ifstream file("/proc/" + std::to_string(processId) + "/environ", std::ios::binary);
    if (!file) return {};
    const std::string environment{std::istreambuf_iterator<char>(file), {}};
    for (std::size_t start = 0; start < environment.size();) {
        std::size_t end = environment.find('\0', start);
        // The entries are separated by zero bytes; a last one without its zero runs to the end of
        // the text.
        if (end == std::string::npos) end = environment.size();
        const std::string_view entry(environment.data() + start, end - start);
        if (entry.substr(0, kSessionVariable.size()) == kSessionVariable)
            return std::string(entry.substr(kSessionVariable.size()));
        start = end + 1;
    }
    return {};
}

std::string VerbBusName(std::string_view sessionId) {
    std::string name = kControlBusName;
    if (sessionId.empty()) return name;
    // An element of a bus name may not begin with a digit, so an id such as "3" needs letters
    // before it.
    name += ".Session_";
    for (char c : sessionId) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            name += c;
        } else {
            // Holds "_", two hex digits and the closing zero. The id "c-1" becomes "c_2d1"; "_"
            // itself becomes "_5f", so different ids keep different names.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "_%02x", static_cast<unsigned char>(c));
            name += escaped;
        }
    }
    return name;
}

}  // namespace dormivo::os
