// The one scheduled task: Start turns the schedule fields into a target
// instant, Stop clears it, and the tick counts down and carries out the
// chosen action in the target second. The timing itself is a TaskSchedule
// value; the engine reads the fields into it and shows what its looks find.
// Counts of seconds, minutes and hours are elapsed time; a time of day and
// counts of days and longer are wall-clock times, whose real instant follows
// the zone's rules (a skipped time acts at the end of the gap, a repeated one
// at its first occurrence). The tick tells its timer when it can next change
// anything: with the window on screen a second boundary of the countdown,
// otherwise the warning, the preparation or the target second; a new target,
// and the window coming on screen, make it tick within the timer's Interval.
// Typed changes move a running task only once committed. Also keeps every
// task indicator.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lang/running_texts.h"
#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"
#include "platform/rtl/date_time.h"
#include "power/power_actions.h"
#include "schedule/daily_rule.h"
#include "schedule/task_schedule.h"
#include "storage/choices.h"

namespace dormivo {

// The status text while no task runs.
inline constexpr const char* IdleBanner = Chinese(RunningText::IdleBanner);
// The tray icon's tooltip while a task runs and after it stopped.
inline constexpr const char* kStartedHint = Chinese(RunningText::StartedHint);
inline constexpr const char* kStoppedHint = Chinese(RunningText::StoppedHint);

// The controls of the main window the task reads and writes.
struct TaskControls {
    // The main window: while it is off screen nobody sees the countdown.
    const gui::TForm& window;
    gui::TRadioButton& Rtiming;
    gui::TRadioButton& Rtimecount;
    gui::TDateTimePicker& DateTimePicker1;
    gui::TComboBox& CBHour;
    gui::TComboBox& CBMinute;
    gui::TComboBox& CBCount;
    gui::TComboBox& CBUnit;
    // The modes and the action types; the task reads the action types.
    Choices choices;
    gui::TMenuItem& NStart;
    gui::TMenuItem& NStop;
    gui::TStatusBar& TntStatusBar1;
    gui::TTimer& TimerTime;
    gui::TTrayIcon& TrayIcon1;
    // Commits a typed change after a pause in typing.
    gui::TTimer& TimerTyping;
    // The tray menu's snooze, shown while a warning is pending.
    gui::TMenuItem& NNSnooze;
    // A timing task repeats while this is checked, on the checked days
    // (Monday first).
    gui::TCheckBox& CKDaily;
    std::array<gui::TCheckBox*, kWeekDayCount> CKDays;
};

// How long after the watched process ends its action comes.
inline constexpr std::int64_t kAfterProcessMs = 60'000;

// What a snooze adds to the target.
inline constexpr int kSnoozeMinutes = 10;
// The warning balloon's buttons, in their order.
enum class WarningButton { Open, Snooze };

// How long typing must pause before a typed change is committed.
inline constexpr unsigned kTypingPauseMs = 1500;

class TaskEngine {
public:
    TaskEngine(const TaskControls& controls, const Clock& clock, PowerActions& power,
               gui::TApplication& application);

    // 0 while no task runs.
    TDateTime TargetTime() const { return schedule_.Target(); }
    // The real instant the task acts at (ms since 1899-12-30 00:00 UTC), as
    // of the last tick or change of target; meaningless while no task runs.
    std::int64_t TargetUtcMs() const { return schedule_.TargetMs(); }
    // A wall-clock target (or 0), without starting anything.
    void SetTargetTime(TDateTime value);

    void BStartClick();
    void BStopClick();

    // The running daily task's rule; nothing when the task does not repeat.
    const std::optional<DailyRule>& Daily() const { return daily_; }
    // The daily box or a day box changed: a running timing task follows.
    void DailyChange() {
        if (c_.Rtiming.Checked()) RetargetTiming();
    }

    // Waiting for a process to end: any task stops, the status line and the
    // tray hint name the process. The number goes with ProcessEnded.
    std::uint64_t WaitForProcess(const std::string& name);
    // The process waited for ended: a count of kAfterProcessMs starts, with
    // the warning at once. Nothing when that wait was stopped or replaced.
    void ProcessEnded(std::uint64_t wait);
    // The name of the process waited for, or nothing.
    const std::optional<std::string>& WaitingFor() const { return waitingFor_; }
    // The tray hint while a task runs or a process is waited for.
    std::string RunningHint() const;
    void TimerTimeTimer();
    // While the minute's warning is pending: the target moves kSnoozeMinutes
    // later, as a re-target (the timing fields show it), with the start
    // balloon, and the warning comes again before the new target.
    void Snooze();
    bool SnoozePending() const { return snoozePending_; }

    // The status line while no task runs: that the last task was carried
    // out, when it put the machine to sleep and the system took the
    // request (the machine is back now), else the idle banner. In the
    // language in force.
    std::string IdleText() const;

    // Moving the target of a running task when a schedule field changes: a
    // pick or the date and unit at once, typing once committed.
    void DateTimePicker1Change() { RetargetTiming(); }
    void CBHourChange() { RetargetUnlessTyped(c_.CBHour); }
    void CBMinuteChange() { RetargetUnlessTyped(c_.CBMinute); }
    void CBCountChange() { RetargetUnlessTyped(c_.CBCount); }
    void CBUnitChange() { RetargetCount(); }

    // Ends a typed change of field (focus loss, Enter): true when one was
    // waiting. The caller re-targets with RetargetFrom, after its own checks.
    bool TakeTypedChange(const gui::TComboBox& field);
    void RetargetFrom(const gui::TComboBox& field);
    // Both of the above at once (Enter).
    void CommitTypedChange(const gui::TComboBox& field);
    // Typing paused long enough.
    void TimerTypingTimer();

private:
    // A new target from Start, or a re-target that counts only when it moves.
    enum class Taking { Fresh, IfMoved };

    // Start's text ends in ":0"; a re-target's names the hour and minute only.
    enum class TimingText { HourMinute, WithZeroSeconds };
    TDateTime TimingTarget(TimingText form) const;
    // Applies the unit's step to Now; leaves the target alone without a unit.
    void SetCountTarget(Taking taking);
    void ShowStarted(RunningText balloonText);
    // The tray cuts the text to what the shell can show.
    void ShowBalloon(RunningText title, const std::string& text, int timeout,
                     gui::TBalloonFlags icon = gui::TBalloonFlags::bfInfo,
                     std::vector<std::string> buttons = {});
    void SetSnoozePending(bool pending);
    // Stop's effects, with the balloon given.
    void EndTask(RunningText title, RunningText text, int timeout);
    // The three whole spans of the real time left (or passed).
    std::string CountdownText(std::int64_t nowMs) const;
    // The checked action type; null when none is.
    const Choice* CheckedAction() const;
    // What a look at the task found, shown and done.
    void Apply(const TaskLook& look);
    // The target second came: the checked action is done.
    void ActAtTarget();
    // The system's answer to the action a task asked for (captioned so
    // when asked).
    void ShowAnswer(const Choice& action, const std::string& caption,
                    const PowerActions::Failure& failure);
    void DoCheckedAction();
    void Warn();
    // Where the tick sleeps until its next run.
    void PaceTick(std::int64_t nowMs);
    // Its wall-clock value and its real instant.
    void TakeTarget(TDateTime target, std::int64_t targetMs, TargetKind kind, std::int64_t nowMs,
                    Taking taking);
    void TakeWallClockTarget(TDateTime target, Taking taking);
    void RetargetTiming();
    void RetargetCount();
    // The daily rule the fields and boxes name (EConvertError for a time
    // that does not convert).
    DailyRule DailyRuleOfFields() const;
    // The next occurrence of the daily task from fromMs on; the date picker
    // shows its day. False when the rule has no day.
    bool TakeNextOccurrence(std::int64_t fromMs, Taking taking);
    void RetargetUnlessTyped(const gui::TComboBox& field);
    void DropTypedChange();

    TaskControls c_;
    const Clock& clock_;
    PowerActions& power_;
    gui::TApplication& application_;
    TaskSchedule schedule_;
    // The warning was shown and the target has not come: a snooze may move it.
    bool snoozePending_ = false;
    // The radio of the action the last task carried out, for a task the
    // machine comes back from (named in the language in force); null
    // otherwise, and from any Start or Stop.
    const gui::TRadioButton* doneRadio_ = nullptr;
    std::optional<DailyRule> daily_;
    std::optional<std::string> waitingFor_;
    std::uint64_t waitNumber_ = 0;
    // The field whose typed change waits to be committed, if any.
    const gui::TComboBox* typedField_ = nullptr;
    // Gone with the engine: an answer of the system that comes later finds
    // no engine to report to.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dormivo
