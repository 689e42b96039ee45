// SPDX-License-Identifier: MIT
// The verbs' channel on Linux: the caller's own connection to the session
// bus (never an automatically launched one), the name of its desktop
// session, a lock file in the user's runtime folder so that racing callers
// start one program, and a start of "dormivo -s" detached from the caller
// (or, without a display to give it, the bus's activation of the program).
#pragma once

#include <QDBusConnection>
#include <QString>
#include <string>

#include "platform/os/verb_channel.h"

namespace dormivo::os {

class BusVerbChannel : public VerbChannel {
public:
    // Needs a QCoreApplication.
    BusVerbChannel();
    ~BusVerbChannel() override;
    BusVerbChannel(const BusVerbChannel&) = delete;
    BusVerbChannel& operator=(const BusVerbChannel&) = delete;

    VerbDelivery Send(const std::vector<std::string>& words, VerbDeadline deadline) override;
    bool LockStart(VerbDeadline deadline) override;
    void UnlockStart() override;
    bool StartProgram(std::string& reason) override;
    bool WaitForProgram(VerbDeadline deadline) override;

private:
    std::string address_;
    std::string sessionId_;
    QString name_;
    QDBusConnection bus_;
    int lock_ = -1;
};

// The environment variable that tells a program started for a verb to end
// quietly when another program holds the verbs already.
inline constexpr const char* kStartedForVerbs = "DORMIVO_STARTED_FOR_VERBS";

}  // namespace dormivo::os
