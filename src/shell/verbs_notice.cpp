// SPDX-License-Identifier: MIT
#include "shell/verbs_notice.h"

namespace dormivo {

namespace {
constexpr const char* kVerbsTitle = "Dormivo - 不接受命令行控制：";
// Long enough to be read; the system may shorten it.
constexpr int kVerbsBalloonTimeout = 10000;
}  // namespace

void ShowVerbsNotice(TFmain& form, const std::string& why) {
    form.TrayIcon1.ShowBalloon(kVerbsTitle, why, kVerbsBalloonTimeout,
                               gui::TBalloonFlags::bfWarning);
}

}  // namespace dormivo
