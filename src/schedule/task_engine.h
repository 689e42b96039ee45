// The one scheduled task: Start turns the schedule fields into a target
// instant, Stop clears it, and the 50 ms tick counts down and carries out the
// chosen action in the target second. Also keeps every task indicator.
#pragma once

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"
#include "schedule/date_time.h"

namespace dormivo {

class PowerActions;

// The status text while no task runs.
inline constexpr const char* IdleBanner = "Dormivo : 当前没有正在执行的关机任务.";

// The controls of the main window the task reads and writes.
struct TaskControls {
    gui::TRadioButton& Rtiming;
    gui::TRadioButton& Rtimecount;
    gui::TDateTimePicker& DateTimePicker1;
    gui::TComboBox& CBHour;
    gui::TComboBox& CBMinute;
    gui::TComboBox& CBCount;
    gui::TComboBox& CBUnit;
    gui::TRadioButton& RShutdown;
    gui::TRadioButton& RReboot;
    gui::TRadioButton& Rhibernation;
    gui::TRadioButton& RLock;
    gui::TRadioButton& RLogoff;
    gui::TRadioButton& RCloseMonitor;
    gui::TMenuItem& NStart;
    gui::TMenuItem& NStop;
    gui::TStatusBar& TntStatusBar1;
    gui::TTimer& TimerTime;
    gui::TTrayIcon& TrayIcon1;
};

class TaskEngine {
public:
    TaskEngine(const TaskControls& controls, const Clock& clock, PowerActions& power,
               gui::TApplication& application);

    // 0 while no task runs.
    TDateTime TargetTime() const { return targetTime_; }
    void SetTargetTime(TDateTime value) { targetTime_ = value; }

    void BStartClick();
    void BStopClick();
    void TimerTimeTimer();

    // Moving the target of a running task when a schedule field changes.
    void DateTimePicker1Change() { RetargetTiming(); }
    void CBHourChange() { RetargetTiming(); }
    void CBMinuteChange() { RetargetTiming(); }
    void CBCountChange() { RetargetCount(); }
    void CBUnitChange() { RetargetCount(); }

private:
    TDateTime TimingTarget(bool withSeconds) const;
    // Applies the unit's step to Now; leaves the target alone without a unit.
    void SetCountTarget();
    void ShowStarted(const char* balloonText);
    void ShowBalloon(const char* title, const char* text);
    bool DueNow(TDateTime now) const;
    void Dispatch();
    void RetargetTiming();
    void RetargetCount();

    TaskControls c_;
    const Clock& clock_;
    PowerActions& power_;
    gui::TApplication& application_;
    TDateTime targetTime_ = 0;
};

}  // namespace dormivo
