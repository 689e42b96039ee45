// SPDX-License-Identifier: MIT
#include "shell/verbs_notice.h"

namespace dormivo {

namespace {
constexpr const char* kVerbsTitle = "Dormivo - 不接受命令行控制：";
constexpr const char* kHeldElsewhere =
    "另一个 Dormivo 已在本会话中接收命令 (--in, --at, --stop, --status)。";
constexpr const char* kNoChannel = "无法连接会话总线，命令行控制不可用。";
// Long enough to be read; the system may shorten it.
constexpr int kVerbsBalloonTimeout = 10000;
}  // namespace

void ShowVerbsNotice(TFmain& form, VerbsUnavailable why) {
    if (why == VerbsUnavailable::No) return;
    form.TrayIcon1.ShowBalloon(kVerbsTitle,
                               why == VerbsUnavailable::NoChannel ? kNoChannel : kHeldElsewhere,
                               kVerbsBalloonTimeout, gui::TBalloonFlags::bfWarning);
}

}  // namespace dormivo
