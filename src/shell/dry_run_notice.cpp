#include "shell/dry_run_notice.h"

namespace dormivo {

namespace {
constexpr const char* kDryRunTitle = "Dormivo - 演示模式：";
constexpr const char* kDryRunText = "不会执行任何关机操作 (DORMIVO_DRY_RUN).";
// In the title bar for the whole run: the balloon goes, the dry run stays.
constexpr const char* kDryRunMark = "(演示)";
// Long enough to be read; the system may shorten it.
constexpr int kDryRunBalloonTimeout = 10000;
}  // namespace

void ShowDryRunNotice(TFmain& form, const os::PowerSystem& power) {
    if (!power.IsDryRun()) return;
    form.SetCaptionMark(kDryRunMark);
    form.TrayIcon1.ShowBalloon(kDryRunTitle, kDryRunText, kDryRunBalloonTimeout,
                               gui::TBalloonFlags::bfInfo);
}

}  // namespace dormivo
