/*
 * Reports the other holder twice, first as a line on standard error with its process id, then as
 * an information balloon at the form's tray icon.
 */
#include "shell/verb_holder_notice.h"

#include <cstdio>

namespace dormivo {

namespace {
constexpr const char* kTitle = "Dormivo - 另一个 Dormivo 正在运行";
constexpr const char* kText =
    "命令行指令 (--in、--at、--stop、--status) 由先启动的那个 Dormivo 执行，不是这个窗口。";
constexpr int kBalloonTimeout = 10000;
}  // namespace

void ShowVerbHolderNotice(TFmain& form, std::int64_t holderProcessId) {
    // The cast matches %lld, as std::int64_t is plain long on some platforms.
    std::fprintf(stderr,
                 "dormivo: another Dormivo (process %lld) takes the verbs in this session\n",
                 static_cast<long long>(holderProcessId));
    form.TrayIcon1.ShowBalloon(kTitle, kText, kBalloonTimeout, gui::TBalloonFlags::bfInfo);
}

}  // namespace dormivo
