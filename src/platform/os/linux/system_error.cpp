/*
 * Turns a failed D-Bus reply into the error the rest of the program reports. The reply's error
 * name picks the code, and the code in turn picks the wording, so a timeout reads differently from
 * a refusal. The service's own name and message are kept in the text, since many error names share
 * one code.
 */
#include "platform/os/linux/system_error.h"

namespace dormivo::os {

namespace {

std::uint32_t CodeFor(const QString& errorName) {
    // Compares whole names, so a name that merely begins like a listed one does not match.
    const auto is = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (errorName == QLatin1String(name)) return true;
        return false;
    };
    if (is({"org.freedesktop.DBus.Error.AccessDenied",
            "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
            "org.freedesktop.DBus.Error.AuthFailed"}))
        return kErrorAccessDenied;
    if (is({"org.freedesktop.DBus.Error.ServiceUnknown",
            "org.freedesktop.DBus.Error.NameHasNoOwner", "org.freedesktop.DBus.Error.NoServer",
            "org.freedesktop.DBus.Error.Disconnected", "org.freedesktop.DBus.Error.FileNotFound"}))
        return kErrorServiceUnavailable;
    if (is({"org.freedesktop.DBus.Error.NoReply", "org.freedesktop.DBus.Error.Timeout",
            "org.freedesktop.DBus.Error.TimedOut"}))
        return kErrorTimeout;
    if (is({"org.freedesktop.DBus.Error.UnknownMethod", "org.freedesktop.DBus.Error.UnknownObject",
            "org.freedesktop.DBus.Error.UnknownInterface",
            "org.freedesktop.DBus.Error.NotSupported"}))
        return kErrorNotSupported;
    if (is({"org.freedesktop.login1.NoSuchSession", "org.freedesktop.login1.NoSessionForPID"}))
        return kErrorNotFound;
    // Names not listed above, and a reply without a name, end here as a general failure; the text
    // still tells them apart.
    return kErrorGenFailure;
}

}  // namespace

SystemError FromDBusError(const QString& who, const QString& method, const dbus::Reply& reply) {
    const QString name =
        reply.errorName.isEmpty() ? QStringLiteral("(no error name)") : reply.errorName;
    // Takes the raw name, not the placeholder, which is meant for the text alone.
    const std::uint32_t code = CodeFor(reply.errorName);
    // No answer in time says nothing about whether it was carried out.
    const QString what = code == kErrorTimeout
                             ? who + QStringLiteral(" gave no answer to ") + method
                             : who + QStringLiteral(" did not carry out ") + method;
    // With NoReply from "KDE's global shortcuts" for "invokeShortcut", the text begins "KDE's
    // global shortcuts gave no answer to invokeShortcut: org.freedesktop.DBus.Error.NoReply: ".
    const QString text =
        what + QStringLiteral(": ") + name + QStringLiteral(": ") + reply.errorMessage;
    return {code, text.toStdString()};
}

}  // namespace dormivo::os
