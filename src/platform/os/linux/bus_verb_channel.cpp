// SPDX-License-Identifier: MIT
#include "platform/os/linux/bus_verb_channel.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/os/linux/control_bus.h"
#include "platform/os/linux/desktop_session_id.h"

extern char** environ;

namespace dormivo::os {

namespace {

// Qt keeps connections by name for the whole process, so the constructor and the destructor have
// to use the same one.
constexpr const char* kConnectionName = "dormivo-verb";
constexpr auto kPollInterval = std::chrono::milliseconds(25);

// A variable that is not set and one that is empty look the same to the callers.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The session bus the caller was given; without one, the user's bus in
// the runtime folder when it exists. Never one launched for the call.
std::string SessionBusAddress() {
    std::string address = Environment("DBUS_SESSION_BUS_ADDRESS");
    if (!address.empty()) return address;
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return {};
    const std::string socket = runtime + "/bus";
    struct stat info {};
    // Only a socket counts. A missing path or another kind of file gives an empty address, which
    // leaves the channel unconnected.
    if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return {};
    return "unix:path=" + socket;
}

bool HasDisplay() {
    return !Environment("DISPLAY").empty() || !Environment("WAYLAND_DISPLAY").empty();
}

// Negative once the deadline has passed; Send checks for that itself.
std::int64_t MillisecondsUntil(VerbDeadline deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - VerbClock::now())
        .count();
}

// The link names the running executable whatever the working directory or argv[0]. readlink writes
// no terminator, so the text is built from the returned length.
std::string ProgramPath() {
    std::vector<char> path(4096);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    return std::string(path.data(), static_cast<std::size_t>(length));
}

}  // namespace

// Members are initialised in the order of their declaration, so address_ has to be declared before
// bus_, and sessionId_ before name_. With an empty address, bus_ only looks up a connection name
// that was not opened, and isConnected() then tells Send and StartProgram that there is no bus.
BusVerbChannel::BusVerbChannel()
    : address_(SessionBusAddress()),
      sessionId_(OwnDesktopSessionId()),
      name_(QString::fromStdString(VerbBusName(sessionId_))),
      bus_(address_.empty() ? QDBusConnection(QString::fromLatin1(kConnectionName))
                            : QDBusConnection::connectToBus(QString::fromStdString(address_),
                                                            QString::fromLatin1(kConnectionName))) {
}

BusVerbChannel::~BusVerbChannel() {
    UnlockStart();
    QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
}

// Sorts the result by who replied. An answer or an error of the program itself is Answered, the
// bus saying that nobody holds the name is NoProgram, and the rest is Failed.
VerbDelivery BusVerbChannel::Send(const std::vector<std::string>& words, VerbDeadline deadline) {
    if (!bus_.isConnected()) {
        const QString why = bus_.lastError().message();
        return {VerbDelivery::Outcome::Failed, 0,
                address_.empty() ? "no session bus: DBUS_SESSION_BUS_ADDRESS is not set"
                                 : "cannot reach the session bus " + address_ +
                                       (why.isEmpty() ? "" : ": " + why.toStdString())};
    }
    // Waits a margin longer than the deadline sent along, so that an answer given right at the
    // deadline still arrives. A count of zero or less must not reach the call, where -1 would mean
    // Qt's default timeout.
    const std::int64_t waitMs = MillisecondsUntil(deadline + kVerbReplyMargin);
    if (waitMs <= 0) return {VerbDelivery::Outcome::Failed, 0, "no time left to send the verb"};
    QDBusMessage call = QDBusMessage::createMethodCall(name_, QString::fromLatin1(kControlBusPath),
                                                       QString::fromLatin1(kControlBusInterface),
                                                       QString::fromLatin1(kControlBusRun));
    QStringList list;
    for (const std::string& word : words) list << QString::fromStdString(word);
    // D-Bus matches argument types exactly: an array of strings, then a signed 64-bit integer.
    call << list
         << static_cast<qlonglong>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline.time_since_epoch())
                    .count());
    // Only a running program answers; this caller starts one itself.
    call.setAutoStartService(false);
    const QDBusMessage reply = bus_.call(call, QDBus::Block, static_cast<int>(waitMs));
    // A plain reply stands for status 0. Other statuses come as errors named under the control
    // interface, handled further down.
    if (reply.type() == QDBusMessage::ReplyMessage) {
        const QList<QVariant> values = reply.arguments();
        return {VerbDelivery::Outcome::Answered, 0,
                values.isEmpty() ? std::string() : values[0].toString().toStdString()};
    }
    const QString error = reply.errorName();
    if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return {VerbDelivery::Outcome::NoProgram, 0, {}};
    if (error.startsWith(QLatin1String(kControlBusInterface)))
        return {VerbDelivery::Outcome::Answered, ControlBusStatusOfError(error),
                reply.errorMessage().toStdString()};
    if (error == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        error == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
        return {VerbDelivery::Outcome::Failed, 0,
                "Dormivo did not answer in time; the verb is not carried out"};
    return {VerbDelivery::Outcome::Failed, 0,
            "the session bus failed: " + error.toStdString() + ": " +
                reply.errorMessage().toStdString()};
}

// The lock is a help, not a condition: when it cannot be opened or taken for a technical reason,
// the caller goes on without it. False means only that another caller held it until the deadline.
bool BusVerbChannel::LockStart(VerbDeadline deadline) {
    std::string folder = Environment("XDG_RUNTIME_DIR");
    // Without the user's runtime folder the started programs themselves
    // settle it: all but the one that holds the name end.
    if (folder.empty()) return true;
    std::string path = folder + "/dormivo-start-" + VerbBusName(sessionId_) + ".lock";
    // A flock lasts until the last copy of its descriptor is closed. O_CLOEXEC keeps the
    // descriptor from the started program, which would otherwise hold the lock as long as it runs.
    // With O_NOFOLLOW a symbolic link at this path makes the open fail.
    lock_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0) return true;
    // flock has no timeout, so it is tried without blocking and repeated. A lock held by another
    // and an interrupting signal both lead to another try.
    while (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return true;
        if (VerbClock::now() >= deadline) {
            ::close(lock_);
            lock_ = -1;
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

// Closing the only descriptor drops the lock. The file stays, because removing it could leave two
// callers with locks on different files of the same path.
void BusVerbChannel::UnlockStart() {
    if (lock_ < 0) return;
    ::close(lock_);
    lock_ = -1;
}

// True means only that the start was asked for or the process was created. WaitForProgram tells
// whether the program came to hold its name.
bool BusVerbChannel::StartProgram(std::string& reason) {
    if (!bus_.isConnected()) {
        reason = "no session bus";
        return false;
    }
    // Without a display a child of this process could show nothing, so the bus is asked instead.
    // This also changes name_ for good: WaitForProgram and later calls of Send then use the name
    // the bus can activate.
    if (!HasDisplay()) {
        // The bus starts the program from its activation file, in the
        // environment the desktop session gave the bus.
        name_ = QString::fromLatin1(kControlBusName);
        QDBusMessage start = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("StartServiceByName"));
        start << name_ << 0u;
        // Its answer comes when the program holds the name, or never: the
        // wait that follows has the bound.
        if (!bus_.send(start)) {
            reason = "neither DISPLAY nor WAYLAND_DISPLAY is set, and the bus cannot start it";
            return false;
        }
        return true;
    }
    const std::string program = ProgramPath();
    if (program.empty()) {
        reason = "its own path is unknown";
        return false;
    }
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t files;
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&files);
    // A session of its own, and nothing of the caller's output: a script
    // that reads the caller's output is not kept waiting by the program.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    for (int descriptor : {0, 1, 2})
        posix_spawn_file_actions_addopen(&files, descriptor, "/dev/null",
                                         descriptor == 0 ? O_RDONLY : O_WRONLY, 0);
    // The child gets an edited copy, so this process's own environment stays as it was. An earlier
    // entry is dropped first, leaving a single value for the child to find.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, kStartedForVerbs, std::strlen(kStartedForVerbs)) != 0)
            environment.emplace_back(*entry);
    environment.push_back(std::string(kStartedForVerbs) + "=1");
    // The pointers lead into the strings' own buffers. They are gathered only once the list is
    // complete, since a growing vector may move its strings and leave them dangling.
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string hidden = "-s";
    char* argv[] = {const_cast<char*>(program.c_str()), hidden.data(), nullptr};
    pid_t child = 0;
    // posix_spawn returns the error number itself and need not set errno, so the result is what
    // strerror gets.
    const int error = posix_spawn(&child, program.c_str(), &files, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        reason = program + ": " + std::strerror(error);
        return false;
    }
    return true;
}

// Unlike the wait on Windows, this does not look at all once the deadline has passed. A connection
// that is not open has no interface and fails at once.
bool BusVerbChannel::WaitForProgram(VerbDeadline deadline) {
    QDBusConnectionInterface* bus = bus_.interface();
    if (!bus) return false;
    while (VerbClock::now() < deadline) {
        // A query that fails yields a default value, false, and so counts as not registered yet.
        if (bus->isServiceRegistered(name_).value()) return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

}  // namespace dormivo::os
