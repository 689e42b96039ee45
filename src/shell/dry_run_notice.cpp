#include "shell/dry_run_notice.h"

#include "lang/running_texts.h"
#include "platform/gui/application.h"

namespace dormivo {

namespace {
// Long enough to be read; the system may shorten it.
constexpr int kDryRunBalloonTimeout = 10000;
}  // namespace

void ShowDryRunNotice(TFmain& form, const os::PowerSystem& power) {
    if (!power.IsDryRun()) return;
    const ResourceStrings& texts = form.Application().Texts();
    // In the title bar for the whole run: the balloon goes, the dry run stays.
    form.SetCaptionMark(Text(texts, RunningText::DryRunMark));
    form.TrayIcon1.ShowBalloon(Text(texts, RunningText::DryRunTitle),
                               Text(texts, RunningText::DryRunText), kDryRunBalloonTimeout,
                               gui::TBalloonFlags::bfInfo);
}

}  // namespace dormivo
