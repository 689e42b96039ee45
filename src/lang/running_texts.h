// Every text the program makes while it runs, each under its key and beside
// its built-in Chinese text: balloons, the status line, boxes and
// confirmations, the tray hint, the help text, the dry-run mark. Language
// files give the keys other texts in their "Language" section, next to the
// window texts; a key a file leaves out keeps the Chinese text.
//
// A text with "{name}" placeholders is a pattern: the figures and words
// that go into it are filled in where it is used.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/rtl/resource_strings.h"

namespace dormivo {

enum class RunningText {
    IdleBanner,
    StartedHint,
    StoppedHint,
    Countdown,
    IncompleteFields,
    InvalidTime,
    StartTitle,
    StartTimingText,
    StartCountText,
    StopTitle,
    StopText,
    WarningTitle,
    WarningText,
    OpenButton,
    SnoozeButton,
    MissedTitle,
    MissedText,
    FailedTitle,
    FailedText,
    HiddenTitle,
    HiddenText,
    DryRunTitle,
    DryRunText,
    DryRunMark,
    ConfirmCaption,
    ConfirmMonitorCaption,
    ConfirmShutdown,
    ConfirmReboot,
    ConfirmLogOff,
    ConfirmHibernate,
    ConfirmLock,
    ConfirmMonitorOff,
    HelpCaption,
    HelpLine1,
    HelpLine2,
    HelpLine3,
    HelpLine4,
    HelpLine5,
    UnitMinutes,
    UnitHours,
    UnitSeconds,
    UnitDays,
    UnitWeeks,
    UnitMonths,
    UnitYears,
    AboutVersion,
    // Sleep.
    ConfirmSleep,
    ActionDone,
    // The daily task and the wait for a process.
    DailyNoDays,
    WaitingFor,
    Count
};

// In the order of RunningText.
inline constexpr std::array<ResourceString, static_cast<std::size_t>(RunningText::Count)>
    kRunningTexts{{
        {"Text.IdleBanner", "Dormivo : 当前没有正在执行的关机任务."},
        {"Text.StartedHint", "Dormivo(开始)"},
        {"Text.StoppedHint", "Dormivo(停止)"},
        {"Text.Countdown", "还有: {days} 天 - {minutes} 分 - {seconds} 秒"},
        {"Text.IncompleteFields", "时间填写不完整，请填写完整!"},
        {"Text.InvalidTime", "请填写正确的时间!"},
        {"Text.StartTitle", "Dormivo - 任务开始："},
        {"Text.StartTimingText", "Dormivo已经开始执行您的定时关机任务!"},
        {"Text.StartCountText", "Dormivo已开始执行您的计时关机任务!"},
        {"Text.StopTitle", "Dormivo - 任务停止："},
        {"Text.StopText", "Dormivo已停止所有的定时计时关机任务!"},
        {"Text.WarningTitle", "Dormivo - 即将执行："},
        {"Text.WarningText", "{action} 将在 60 秒后执行。点击此处打开窗口，按“停止”可取消。"},
        {"Text.OpenButton", "打开"},
        {"Text.SnoozeButton", "推迟 10 分钟"},
        {"Text.MissedTitle", "Dormivo - 任务未执行："},
        {"Text.MissedText", "预定时间已过（系统休眠或程序被阻塞），任务已停止。"},
        {"Text.FailedTitle", "Dormivo - 执行失败："},
        {"Text.FailedText", "{action}：{reason}"},
        {"Text.HiddenTitle", "Dormivo仍在运行："},
        {"Text.HiddenText", "Dormivo将继续运行以便执行您的关机任务!"},
        {"Text.DryRunTitle", "Dormivo - 演示模式："},
        {"Text.DryRunText", "不会执行任何关机操作 (DORMIVO_DRY_RUN)."},
        {"Text.DryRunMark", "(演示)"},
        // Monitor off says 确定 where the others say 确认.
        {"Text.ConfirmCaption", "确认"},
        {"Text.ConfirmMonitorCaption", "确定"},
        {"Text.ConfirmShutdown", "您确认要[关机]吗？"},
        {"Text.ConfirmReboot", "您确认要[重启]吗？"},
        {"Text.ConfirmLogOff", "您确认要[注销]吗？"},
        {"Text.ConfirmHibernate", "您确认要[休眠]吗？"},
        {"Text.ConfirmLock", "您确认要[锁定/切换用户]吗？"},
        {"Text.ConfirmMonitorOff", "您确定要[关闭显示器]吗？"},
        {"Text.HelpCaption", "Dormivo\u3000帮助"},  // an ideographic space
        {"Text.HelpLine1", "1.选择关机模式(定时关机、计时关机)。"},
        {"Text.HelpLine2", "2.选择关机时间。"},
        {"Text.HelpLine3", "3.选择操作类型(关机、重启、注销、休眠、锁定/切换用户、关闭显示器)。"},
        {"Text.HelpLine4", "4.点击“开始”按钮，将开始执行选定的关机任务。"},
        {"Text.HelpLine5", "5.如果您想停止任务，只需按下“停止”按钮。这样将什么事也不会发生!"},
        // The items of the unit list.
        {"Text.UnitMinutes", "分钟"},
        {"Text.UnitHours", "小时"},
        {"Text.UnitSeconds", "秒"},
        {"Text.UnitDays", "天"},
        {"Text.UnitWeeks", "周"},
        {"Text.UnitMonths", "月"},
        {"Text.UnitYears", "年"},
        // The About dialog's line under the name.
        {"Text.AboutVersion", "版本 {version}"},
        // Sleep: its one-key question, and the status line once the machine
        // is back from a task that put it to sleep.
        {"Text.ConfirmSleep", "您确认要[睡眠]吗？"},
        {"Text.ActionDone", "Dormivo : 已执行{action}任务."},
        {"Text.DailyNoDays", "请至少选择一天!"},
        {"Text.WaitingFor", "等待 {name} 结束"},
    }};

// The unit list's items in their order.
inline constexpr RunningText kUnitNames[] = {
    RunningText::UnitMinutes, RunningText::UnitHours, RunningText::UnitSeconds,
    RunningText::UnitDays,    RunningText::UnitWeeks, RunningText::UnitMonths,
    RunningText::UnitYears,
};

constexpr const ResourceString& Resource(RunningText text) {
    return kRunningTexts[static_cast<std::size_t>(text)];
}

// The built-in Chinese text.
constexpr const char* Chinese(RunningText text) { return Resource(text).original.data(); }

// The text in force.
inline std::string Text(const ResourceStrings& texts, RunningText text) {
    return texts.Text(Resource(text));
}

}  // namespace dormivo
