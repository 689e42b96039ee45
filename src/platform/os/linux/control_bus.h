// SPDX-License-Identifier: MIT
// The program's interface on the session bus: io.dormivo.Dormivo1 at
// /io/dormivo/Dormivo, as io.dormivo.Dormivo1.xml beside this file declares
// it. The program owns the name of its desktop session
// (desktop_session_id.h) and, when it is free, io.dormivo.Dormivo for
// people's own calls and the bus's activation. The bus only carries the
// words: what they mean is the handler's. An answer other than "done" is a
// D-Bus error whose name says the exit status.
#pragma once

#include <QDBusConnection>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dormivo::os {

inline constexpr const char* kControlBusName = "io.dormivo.Dormivo";
inline constexpr const char* kControlBusPath = "/io/dormivo/Dormivo";
inline constexpr const char* kControlBusInterface = "io.dormivo.Dormivo1";
// The member that carries a caller's verb words with its deadline.
inline constexpr const char* kControlBusRun = "Run";

// The interface's XML, the file the tests read too.
const char* ControlBusIntrospection();

// An exit status (0 done, 2 usage error, 3 no running program, 4 refused,
// 1 failed) and the text that goes with it.
struct ControlBusAnswer {
    int status = 0;
    std::string text;
};

// method: a member of the interface; params: its strings, or the words of
// Run; deadline: Run's deadline (0 for the others).
using ControlBusHandler = std::function<ControlBusAnswer(
    const std::string& method, const std::vector<std::string>& params, std::int64_t deadline)>;

// The error names of the statuses, shared with the callers.
QString ControlBusErrorName(int status);
int ControlBusStatusOfError(const QString& errorName);

// Why a program does not hold the verbs of its session.
enum class ControlBusUnavailable { No, NoBus, HeldElsewhere };

class ControlBusService {
public:
    // Takes the session's name before anything is served; calls are served
    // from the event loop, from processes of the bus's own user in the
    // same desktop session, once SetHandler gave a handler.
    ControlBusService(QDBusConnection bus, std::string sessionId);
    ~ControlBusService();
    ControlBusService(const ControlBusService&) = delete;
    ControlBusService& operator=(const ControlBusService&) = delete;

    // Whether this program holds the verbs of its session.
    bool Registered() const { return registered_; }
    // Why not, when it does not.
    ControlBusUnavailable Unavailable() const { return unavailable_; }

    void SetHandler(ControlBusHandler handler);
    // Sends the Changed signal with the status.
    void EmitChanged(const std::string& statusJson);

private:
    class Object;
    QDBusConnection bus_;
    std::unique_ptr<Object> object_;
    std::vector<QString> names_;
    bool registered_ = false;
    ControlBusUnavailable unavailable_ = ControlBusUnavailable::No;
};

}  // namespace dormivo::os
