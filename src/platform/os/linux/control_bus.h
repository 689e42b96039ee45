// SPDX-License-Identifier: MIT
// The program's interface on the session bus: io.dormivo.Dormivo1 at
// /io/dormivo/Dormivo under the name io.dormivo.Dormivo, with the methods
// StartCount(s duration, s action), StartTiming(s time, s date, s action),
// Stop() and Status() -> s, and the signal Changed(s status). The bus only
// carries the words: what they mean is the handler's. An answer other than
// "done" is a D-Bus error whose name says the exit status.
#pragma once

#include <QDBusConnection>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dormivo::os {

inline constexpr const char* kControlBusName = "io.dormivo.Dormivo";
inline constexpr const char* kControlBusPath = "/io/dormivo/Dormivo";
inline constexpr const char* kControlBusInterface = "io.dormivo.Dormivo1";

// An exit status (0 done, 2 usage error, 3 no running program, 4 refused,
// 1 the bus failed) and the text that goes with it.
struct ControlBusAnswer {
    int status = 0;
    std::string text;
};

using ControlBusHandler = std::function<ControlBusAnswer(const std::string& method,
                                                         const std::vector<std::string>& params)>;

class ControlBusService {
public:
    // Serves calls from processes of the bus's own user through handler,
    // from the event loop. Without the bus or the name (another program has
    // it), Registered() is false and nothing is served.
    ControlBusService(QDBusConnection bus, ControlBusHandler handler);
    ~ControlBusService();
    ControlBusService(const ControlBusService&) = delete;
    ControlBusService& operator=(const ControlBusService&) = delete;

    bool Registered() const { return registered_; }
    // Sends the Changed signal with the status.
    void EmitChanged(const std::string& statusJson);

private:
    class Object;
    QDBusConnection bus_;
    std::unique_ptr<Object> object_;
    bool registered_ = false;
};

// Calls the running program's method; nothing when no process owns the
// name. Waits at most a few seconds.
std::optional<ControlBusAnswer> CallControlBus(const QDBusConnection& bus,
                                               const std::string& method,
                                               const std::vector<std::string>& params);

}  // namespace dormivo::os
