#include "schedule/task_engine.h"

#include "platform/gui/application.h"
#include "power/power_actions.h"

namespace dormivo {

namespace {
constexpr const char* kIncompleteFields = "时间填写不完整，请填写完整!";
constexpr const char* kStartTitle = "Dormivo - 任务开始：";
constexpr const char* kStartTimingText = "Dormivo已经开始执行您的定时关机任务!";
constexpr const char* kStartCountText = "Dormivo已开始执行您的计时关机任务!";
constexpr const char* kStartedHint = "Dormivo(开始)";
constexpr const char* kStopTitle = "Dormivo - 任务停止：";
constexpr const char* kStopText = "Dormivo已停止所有的定时计时关机任务!";
constexpr const char* kStoppedHint = "Dormivo(停止)";
constexpr const char* kDueFormat = "yyyy-m-d-h-n-s";
constexpr int kBalloonTimeout = 1000;

// The count units in the order of the unit list's items.
TDateTime ApplyUnit(int unit, TDateTime now, std::int32_t count) {
    switch (unit) {
        case 0:
            return IncMinute(now, count);
        case 1:
            return IncHour(now, count);
        case 2:
            return IncSecond(now, count);
        case 3:
            return IncDay(now, count);
        case 4:
            return IncWeek(now, count);
        case 5:
            return IncMonth(now, count);
        default:
            return IncYear(now, count);
    }
}
constexpr int kUnitCount = 7;
}  // namespace

TaskEngine::TaskEngine(const TaskControls& controls, const Clock& clock, PowerActions& power,
                       gui::TApplication& application)
    : c_(controls), clock_(clock), power_(power), application_(application) {}

TDateTime TaskEngine::TimingTarget(bool withSeconds) const {
    std::string text =
        DateTimeToString(GlobalFormatSettings().ShortDateFormat, c_.DateTimePicker1.Date()) + " " +
        c_.CBHour.Text() + ":" + c_.CBMinute.Text();
    if (withSeconds) text += ":0";
    return StrToDateTime(text);
}

void TaskEngine::SetCountTarget() {
    const int unit = c_.CBUnit.ItemIndex();
    if (unit < 0 || unit >= kUnitCount) return;
    const TDateTime now = Now(clock_);
    const std::int32_t count = StrToInt(c_.CBCount.Text());
    targetTime_ = ApplyUnit(unit, now, count);
}

void TaskEngine::BStartClick() {
    const char* balloonText = nullptr;
    if (c_.Rtiming.Checked()) {
        if (c_.CBHour.Text().empty() || c_.CBMinute.Text().empty()) {
            c_.NStart.SetChecked(false);
            c_.NStop.SetChecked(false);
            application_.ShowMessage(kIncompleteFields);
            return;
        }
        targetTime_ = TimingTarget(true);
        balloonText = kStartTimingText;
    } else if (c_.Rtimecount.Checked()) {
        if (c_.CBCount.Text().empty() || c_.CBUnit.Text().empty()) {
            c_.NStart.SetChecked(false);
            c_.NStop.SetChecked(false);
            application_.ShowMessage(kIncompleteFields);
            return;
        }
        SetCountTarget();
        balloonText = kStartCountText;
    } else {
        return;
    }
    ShowStarted(balloonText);
}

void TaskEngine::ShowStarted(const char* balloonText) {
    c_.TimerTime.SetEnabled(false);
    c_.TimerTime.SetEnabled(true);
    c_.NStart.SetChecked(true);
    c_.NStop.SetChecked(false);
    ShowBalloon(kStartTitle, balloonText);
    c_.TrayIcon1.SetHint(kStartedHint);
}

void TaskEngine::ShowBalloon(const char* title, const char* text) {
    c_.TrayIcon1.SetBalloonTimeout(kBalloonTimeout);
    c_.TrayIcon1.SetBalloonTitle(title);
    c_.TrayIcon1.SetBalloonFlags(gui::TBalloonFlags::bfInfo);
    c_.TrayIcon1.SetBalloonHint(text);
    c_.TrayIcon1.ShowBalloonHint();
}

void TaskEngine::BStopClick() {
    targetTime_ = 0;
    c_.NStart.SetChecked(false);
    c_.NStop.SetChecked(true);
    c_.TimerTime.SetEnabled(false);
    c_.TntStatusBar1.SetSimpleText(IdleBanner);
    ShowBalloon(kStopTitle, kStopText);
    c_.TrayIcon1.SetHint(kStoppedHint);
}

void TaskEngine::TimerTimeTimer() {
    // Each step looks at the target afresh: the due step clears it.
    const TDateTime now = targetTime_ != 0 ? Now(clock_) : 0;
    if (targetTime_ != 0) {
        c_.TntStatusBar1.SetSimpleText("还有: " + IntToStr(DaysBetween(targetTime_, now)) +
                                       " 天 - " + IntToStr(MinutesBetween(targetTime_, now)) +
                                       " 分 - " + IntToStr(SecondsBetween(targetTime_, now)) +
                                       " 秒");
    }
    if (targetTime_ == 0) {
        c_.NStart.SetChecked(false);
        c_.NStop.SetChecked(true);
        c_.TntStatusBar1.SetSimpleText(IdleBanner);
        c_.TimerTime.SetEnabled(false);
    }
    if (targetTime_ != 0 && DueNow(now)) Dispatch();
}

bool TaskEngine::DueNow(TDateTime now) const {
    return DateTimeToString(kDueFormat, targetTime_) == DateTimeToString(kDueFormat, now);
}

void TaskEngine::Dispatch() {
    struct Action {
        const gui::TRadioButton& radio;
        void (*run)(PowerActions&);
    };
    const Action actions[] = {
        {c_.RShutdown, [](PowerActions& p) { p.DoShutdown(); }},
        {c_.RReboot, [](PowerActions& p) { p.DoReboot(); }},
        {c_.Rhibernation, [](PowerActions& p) { p.DoHibernate(); }},
        {c_.RLock, [](PowerActions& p) { p.DoLock(); }},
        {c_.RLogoff, [](PowerActions& p) { p.DoLogOff(true); }},
        {c_.RCloseMonitor, [](PowerActions& p) { p.DoCloseMonitor(); }},
    };
    for (const Action& action : actions) {
        if (!action.radio.Checked()) continue;
        // Cleared before the call, so a failed action never repeats.
        targetTime_ = 0;
        action.run(power_);
    }
}

void TaskEngine::RetargetTiming() {
    if (c_.CBHour.Text().empty() || c_.CBMinute.Text().empty() || !c_.TimerTime.Enabled()) return;
    targetTime_ = TimingTarget(false);
}

void TaskEngine::RetargetCount() {
    if (c_.CBCount.Text().empty() || c_.CBUnit.Text().empty() || !c_.TimerTime.Enabled()) return;
    SetCountTarget();
}

}  // namespace dormivo
