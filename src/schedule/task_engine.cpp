#include "schedule/task_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/application.h"
#include "platform/rtl/os_error.h"
#include "power/power_actions.h"

namespace dormivo {

namespace {
constexpr int kBalloonTimeout = 1000;

std::vector<std::string> WarningButtons(const ResourceStrings& texts) {
    std::vector<std::string> buttons(2);
    buttons[static_cast<int>(WarningButton::Open)] = Text(texts, RunningText::OpenButton);
    buttons[static_cast<int>(WarningButton::Snooze)] = Text(texts, RunningText::SnoozeButton);
    return buttons;
}
// Long enough to be read by someone coming back to the machine.
constexpr int kNoticeTimeout = 10000;

// The count units in the order of the unit list's items, on the wall clock.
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

// The length of the unit in real time, for the units that count elapsed
// time; 0 for days and longer, which count on the calendar.
std::int64_t ElapsedUnitMs(int unit) {
    switch (unit) {
        case 0:
            return 60'000;
        case 1:
            return 3'600'000;
        case 2:
            return 1000;
        default:
            return 0;
    }
}
}  // namespace

TaskEngine::TaskEngine(const TaskControls& controls, const Clock& clock, PowerActions& power,
                       gui::TApplication& application)
    : c_(controls), clock_(clock), power_(power), application_(application) {}

void TaskEngine::SetTargetTime(TDateTime value) {
    if (value == 0) {
        schedule_ = {};
        return;
    }
    schedule_ = TaskSchedule(value, clock_.UtcFromLocal(DateTimeToMilliseconds(value)),
                             TargetKind::WallClock, clock_.UtcMilliseconds());
}

TDateTime TaskEngine::TimingTarget(TimingText form) const {
    std::string text =
        DateTimeToString(GlobalFormatSettings().ShortDateFormat, c_.DateTimePicker1.Date()) + " " +
        c_.CBHour.Text() + ":" + c_.CBMinute.Text();
    if (form == TimingText::WithZeroSeconds) text += ":0";
    return StrToDateTime(text);
}

void TaskEngine::SetCountTarget(Taking taking) {
    const int unit = c_.CBUnit.ItemIndex();
    if (unit < 0 || unit >= kUnitCount) return;
    const std::int64_t nowMs = clock_.UtcMilliseconds();
    const TDateTime now = LocalDateTime(clock_, nowMs);
    const std::int32_t count = StrToInt(c_.CBCount.Text());
    const TDateTime onWallClock = ApplyUnit(unit, now, count);
    const std::int64_t unitMs = ElapsedUnitMs(unit);
    if (unitMs == 0) {
        TakeWallClockTarget(onWallClock, taking);
        return;
    }
    const std::int64_t targetMs = nowMs + count * unitMs;
    // Shown as the wall clock will read then, across a change of offset.
    const std::int64_t shift = clock_.UtcOffsetMs(targetMs) - clock_.UtcOffsetMs(nowMs);
    TakeTarget(shift == 0 ? onWallClock : IncSecond(onWallClock, shift / 1000), targetMs,
               TargetKind::Elapsed, nowMs, taking);
}

void TaskEngine::TakeWallClockTarget(TDateTime target, Taking taking) {
    TakeTarget(target, clock_.UtcFromLocal(DateTimeToMilliseconds(target)), TargetKind::WallClock,
               clock_.UtcMilliseconds(), taking);
}

void TaskEngine::TakeTarget(TDateTime target, std::int64_t targetMs, TargetKind kind,
                            std::int64_t nowMs, Taking taking) {
    if (taking == Taking::IfMoved && schedule_.SameTarget(target, targetMs)) return;
    SetSnoozePending(false);
    waitingFor_.reset();
    schedule_ = TaskSchedule(target, targetMs, kind, nowMs);
    c_.TimerTime.TickSoon();
}

void TaskEngine::BStartClick() {
    RunningText balloonText = RunningText::StartTimingText;
    if (c_.Rtiming.Checked()) {
        if (c_.CBHour.Text().empty() || c_.CBMinute.Text().empty()) {
            c_.NStart.SetChecked(false);
            c_.NStop.SetChecked(false);
            application_.ShowMessage(Text(application_.Texts(), RunningText::IncompleteFields));
            return;
        }
        if (c_.CKDaily.Checked()) {
            daily_ = DailyRuleOfFields();
            if (!TakeNextOccurrence(clock_.UtcMilliseconds(), Taking::Fresh)) {
                daily_.reset();
                c_.NStart.SetChecked(false);
                c_.NStop.SetChecked(false);
                application_.ShowMessage(Text(application_.Texts(), RunningText::DailyNoDays));
                return;
            }
        } else {
            TakeWallClockTarget(TimingTarget(TimingText::WithZeroSeconds), Taking::Fresh);
            daily_.reset();
        }
        balloonText = RunningText::StartTimingText;
    } else if (c_.Rtimecount.Checked()) {
        if (c_.CBCount.Text().empty() || c_.CBUnit.Text().empty()) {
            c_.NStart.SetChecked(false);
            c_.NStop.SetChecked(false);
            application_.ShowMessage(Text(application_.Texts(), RunningText::IncompleteFields));
            return;
        }
        SetCountTarget(Taking::Fresh);
        daily_.reset();
        balloonText = RunningText::StartCountText;
    } else {
        return;
    }
    ShowStarted(balloonText);
}

void TaskEngine::ShowStarted(RunningText balloonText) {
    doneRadio_ = nullptr;
    DropTypedChange();  // Start has read every field
    c_.TimerTime.SetEnabled(false);
    c_.TimerTime.SetEnabled(true);
    c_.NStart.SetChecked(true);
    c_.NStop.SetChecked(false);
    ShowBalloon(RunningText::StartTitle, Text(application_.Texts(), balloonText), kBalloonTimeout);
    c_.TrayIcon1.SetHint(Text(application_.Texts(), RunningText::StartedHint));
}

void TaskEngine::ShowBalloon(RunningText title, const std::string& text, int timeout,
                             gui::TBalloonFlags icon, std::vector<std::string> buttons) {
    c_.TrayIcon1.ShowBalloon(Text(application_.Texts(), title), text, timeout, icon,
                             std::move(buttons));
}

void TaskEngine::BStopClick() {
    EndTask(RunningText::StopTitle, RunningText::StopText, kBalloonTimeout);
}

std::string TaskEngine::IdleText() const {
    const ResourceStrings& texts = application_.Texts();
    if (!doneRadio_) return Text(texts, RunningText::IdleBanner);
    return FormatText(Text(texts, RunningText::ActionDone), {{"action", doneRadio_->Caption()}});
}

void TaskEngine::EndTask(RunningText title, RunningText text, int timeout) {
    doneRadio_ = nullptr;
    schedule_ = {};
    daily_.reset();
    waitingFor_.reset();
    SetSnoozePending(false);
    DropTypedChange();
    c_.NStart.SetChecked(false);
    c_.NStop.SetChecked(true);
    c_.TimerTime.SetEnabled(false);
    c_.TntStatusBar1.SetSimpleText(Text(application_.Texts(), RunningText::IdleBanner));
    ShowBalloon(title, Text(application_.Texts(), text), timeout);
    c_.TrayIcon1.SetHint(Text(application_.Texts(), RunningText::StoppedHint));
}

void TaskEngine::TimerTimeTimer() {
    if (waitingFor_) {
        c_.TimerTime.SetEnabled(false);
        return;
    }
    if (schedule_.Target() == 0) {
        daily_.reset();
        c_.NStart.SetChecked(false);
        c_.NStop.SetChecked(true);
        c_.TntStatusBar1.SetSimpleText(IdleText());
        c_.TimerTime.SetEnabled(false);
        return;
    }
    const std::int64_t nowMs = clock_.UtcMilliseconds();
    // Under the zone's rules as they are now: a change of zone moves a
    // wall-clock target as it moves the clock.
    if (schedule_.Kind() == TargetKind::WallClock)
        schedule_.Relocate(clock_.UtcFromLocal(DateTimeToMilliseconds(schedule_.Target())));
    const std::string countdown = CountdownText(nowMs);
    const Choice* action = CheckedAction();
    const TaskLook look = schedule_.Look(nowMs, action ? action->kind.action : std::nullopt);
    if (look.moment == TaskLook::Moment::Due || look.moment == TaskLook::Moment::Late) {
        // The request goes out before the figures are painted: it is due
        // in this second, the repaint can wait its millisecond.
        Apply(look);
        c_.TntStatusBar1.SetSimpleText(countdown);
    } else {
        c_.TntStatusBar1.SetSimpleText(countdown);
        Apply(look);
    }
    if (schedule_.Target() != 0) PaceTick(nowMs);
}

void TaskEngine::Apply(const TaskLook& look) {
    switch (look.moment) {
        case TaskLook::Moment::Due:
        case TaskLook::Moment::Late:
            ActAtTarget();
            break;
        case TaskLook::Moment::Missed:
            if (!daily_) {
                EndTask(RunningText::MissedTitle, RunningText::MissedText, kNoticeTimeout);
                break;
            }
            // Slept through or stalled: that day is over, the next one is set.
            ShowBalloon(RunningText::MissedTitle,
                        Text(application_.Texts(), RunningText::MissedText), kNoticeTimeout);
            TakeNextOccurrence(clock_.UtcMilliseconds(), Taking::Fresh);
            break;
        case TaskLook::Moment::Ahead:
        case TaskLook::Moment::Past:
            break;
    }
    if (look.warn) Warn();
    if (look.prepare) power_.Prepare(*look.prepare);
}

void TaskEngine::PaceTick(std::int64_t nowMs) {
    const Countdown countdown = c_.window.OnScreen() ? Countdown::Shown : Countdown::Unseen;
    const std::optional<std::int64_t> wait = schedule_.MsUntilChange(nowMs, countdown);
    c_.TimerTime.SetNextTickIn(wait ? static_cast<unsigned>(*wait) : gui::TTimer::kUntilAsked);
}

std::string TaskEngine::CountdownText(std::int64_t nowMs) const {
    const TDateTime target = schedule_.Target();
    const TDateTime now = LocalDateTime(clock_, nowMs);
    const std::int64_t left = schedule_.TargetMs() - nowMs;
    std::string days, minutes, seconds;
    if (DateTimeToMilliseconds(target) - DateTimeToMilliseconds(now) == left) {
        // No change of offset lies between: the wall clock's span is the real one.
        days = IntToStr(DaysBetween(target, now));
        minutes = IntToStr(MinutesBetween(target, now));
        seconds = IntToStr(SecondsBetween(target, now));
    } else {
        const std::int64_t span = left < 0 ? -left : left;
        days = IntToStr(span / 86'400'000);
        minutes = IntToStr(span / 60'000);
        seconds = IntToStr(span / 1000);
    }
    return FormatText(Text(application_.Texts(), RunningText::Countdown),
                      {{"days", days}, {"minutes", minutes}, {"seconds", seconds}});
}

void TaskEngine::Warn() {
    // Only the actions that end the session are announced.
    const Choice* action = CheckedAction();
    if (!action || !action->kind.warned) return;
    ShowBalloon(RunningText::WarningTitle,
                FormatText(Text(application_.Texts(), RunningText::WarningText),
                           {{"action", action->radio.Caption()}}),
                kNoticeTimeout, gui::TBalloonFlags::bfInfo, WarningButtons(application_.Texts()));
    SetSnoozePending(true);
}

const Choice* TaskEngine::CheckedAction() const {
    for (const Choice& choice : c_.choices)
        if (choice.kind.action && choice.radio.Checked()) return &choice;
    return nullptr;
}

void TaskEngine::ActAtTarget() {
    SetSnoozePending(false);
    // A daily task's next occurrence is set at once, never this one again.
    const std::int64_t nextFromMs = SecondOf(schedule_.TargetMs()) + 1000;
    DoCheckedAction();
    if (daily_) TakeNextOccurrence(std::max(nextFromMs, clock_.UtcMilliseconds()), Taking::Fresh);
}

void TaskEngine::DoCheckedAction() {
    const Choice* action = CheckedAction();
    if (!action) return;
    // Cleared before the call, so a failed action never repeats, and the
    // machine woken from sleep (its clock hours on) finds no task to run.
    schedule_ = {};
    // Unattended: no action waits for a password prompt.
    power_.Do(*action->kind.action, action->kind.forced, PowerActions::Prompting::Unattended,
              [this, alive = std::weak_ptr<bool>(alive_), action,
               caption = action->radio.Caption()](PowerActions::Failure failure) {
                  if (!alive.expired()) ShowAnswer(*action, caption, failure);
              });
}

void TaskEngine::ShowAnswer(const Choice& action, const std::string& caption,
                            const PowerActions::Failure& failure) {
    if (!failure) {
        // A machine back from sleep says the task was carried out, unless
        // a new task runs by the time the answer comes.
        if (!action.kind.resumes || schedule_.Target() != 0) return;
        doneRadio_ = &action.radio;
        c_.TntStatusBar1.SetSimpleText(IdleText());
        return;
    }
    // Nobody may be watching: a refusal is left in the tray to be read,
    // whenever the system's answer comes.
    application_.Dispatch([&] {
        const std::string reason = SysErrorMessage(failure->text);
        ShowBalloon(RunningText::FailedTitle,
                    FormatText(Text(application_.Texts(), RunningText::FailedText),
                               {{"action", caption}, {"reason", reason}}),
                    kNoticeTimeout, gui::TBalloonFlags::bfError);
    });
}

void TaskEngine::SetSnoozePending(bool pending) {
    snoozePending_ = pending;
    c_.NNSnooze.SetVisible(pending);
}

void TaskEngine::Snooze() {
    if (!snoozePending_ || schedule_.Target() == 0) return;
    // Ten real minutes later, shown as the wall clock will read then.
    const std::int64_t targetMs = schedule_.TargetMs() + kSnoozeMinutes * 60'000LL;
    TDateTime target = IncMinute(schedule_.Target(), kSnoozeMinutes);
    if (DateTimeToMilliseconds(target) != clock_.LocalMsAt(targetMs))
        target = LocalDateTime(clock_, targetMs);
    // The timing fields show the new target (by code: no re-target).
    if (c_.Rtiming.Checked()) {
        const DateTimeFields fields = DecodeDateTime(target);
        c_.DateTimePicker1.SetDate(EncodeDate(fields.Year, fields.Month, fields.Day));
        c_.CBHour.SetText(IntToStr(fields.Hour));
        c_.CBMinute.SetText(IntToStr(fields.Minute));
    }
    TakeTarget(target, targetMs, TargetKind::Elapsed, clock_.UtcMilliseconds(), Taking::IfMoved);
    ShowBalloon(RunningText::StartTitle,
                Text(application_.Texts(), c_.Rtiming.Checked() ? RunningText::StartTimingText
                                                                : RunningText::StartCountText),
                kBalloonTimeout);
}

void TaskEngine::RetargetTiming() {
    if (c_.CBHour.Text().empty() || c_.CBMinute.Text().empty() || !c_.TimerTime.Enabled()) return;
    if (c_.CKDaily.Checked()) {
        const DailyRule rule = DailyRuleOfFields();
        // No day checked: the task keeps the days it had.
        if (rule.days.none()) return;
        daily_ = rule;
        TakeNextOccurrence(clock_.UtcMilliseconds(), Taking::IfMoved);
        return;
    }
    daily_.reset();
    TakeWallClockTarget(TimingTarget(TimingText::HourMinute), Taking::IfMoved);
}

DailyRule TaskEngine::DailyRuleOfFields() const {
    // The hour and minute as Start reads them, on any day.
    const DateTimeFields time =
        DecodeDateTime(StrToDateTime("2000-01-01 " + c_.CBHour.Text() + ":" + c_.CBMinute.Text()));
    DailyRule rule{time.Hour, time.Minute, {}};
    for (int day = 0; day < kWeekDayCount; ++day)
        rule.days.set(day, c_.CKDays[day] && c_.CKDays[day]->Checked());
    return rule;
}

bool TaskEngine::TakeNextOccurrence(std::int64_t fromMs, Taking taking) {
    const std::optional<Occurrence> next = NextOccurrence(*daily_, clock_, fromMs);
    if (!next) return false;
    // The picker shows the day (by code: no re-target).
    c_.DateTimePicker1.SetDate(std::floor(next->wallClock));
    TakeTarget(next->wallClock, next->utcMs, TargetKind::WallClock, clock_.UtcMilliseconds(),
               taking);
    return true;
}

std::uint64_t TaskEngine::WaitForProcess(const std::string& name) {
    schedule_ = {};
    daily_.reset();
    SetSnoozePending(false);
    DropTypedChange();
    c_.TimerTime.SetEnabled(false);
    waitingFor_ = name;
    c_.NStart.SetChecked(true);
    c_.NStop.SetChecked(false);
    const std::string text = RunningHint();
    c_.TntStatusBar1.SetSimpleText(text);
    c_.TrayIcon1.SetHint(text);
    ShowBalloon(RunningText::StartTitle, text, kBalloonTimeout);
    return ++waitNumber_;
}

void TaskEngine::ProcessEnded(std::uint64_t wait) {
    if (!waitingFor_ || wait != waitNumber_) return;
    daily_.reset();
    // A count of one minute, as the fields show it (set by code: the radio's
    // menus follow, nothing re-targets).
    c_.Rtimecount.SetChecked(true);
    c_.CBCount.SetText(IntToStr(kAfterProcessMs / 60'000));
    c_.CBUnit.SetItemIndex(0);
    const std::int64_t nowMs = clock_.UtcMilliseconds();
    const std::int64_t targetMs = nowMs + kAfterProcessMs;
    TakeTarget(LocalDateTime(clock_, targetMs), targetMs, TargetKind::Elapsed, nowMs,
               Taking::Fresh);
    ShowStarted(RunningText::StartCountText);
    // The minute is all there is: the warning comes now.
    Warn();
}

std::string TaskEngine::RunningHint() const {
    if (waitingFor_)
        return FormatText(Text(application_.Texts(), RunningText::WaitingFor),
                          {{"name", *waitingFor_}});
    return Text(application_.Texts(), RunningText::StartedHint);
}

void TaskEngine::RetargetCount() {
    if (c_.CBCount.Text().empty() || c_.CBUnit.Text().empty() || !c_.TimerTime.Enabled()) return;
    SetCountTarget(Taking::IfMoved);
}

void TaskEngine::RetargetUnlessTyped(const gui::TComboBox& field) {
    if (!field.ChangeTyped()) {
        RetargetFrom(field);
        return;
    }
    // Idle there is no task to move.
    if (!c_.TimerTime.Enabled()) return;
    if (typedField_ && typedField_ != &field) CommitTypedChange(*typedField_);
    typedField_ = &field;
    // Every typed change waits the whole pause again.
    c_.TimerTyping.SetEnabled(false);
    c_.TimerTyping.SetEnabled(true);
}

bool TaskEngine::TakeTypedChange(const gui::TComboBox& field) {
    if (typedField_ != &field) return false;
    DropTypedChange();
    return true;
}

void TaskEngine::DropTypedChange() {
    typedField_ = nullptr;
    c_.TimerTyping.SetEnabled(false);
}

void TaskEngine::RetargetFrom(const gui::TComboBox& field) {
    if (&field == &c_.CBCount || &field == &c_.CBUnit)
        RetargetCount();
    else
        RetargetTiming();
}

void TaskEngine::CommitTypedChange(const gui::TComboBox& field) {
    if (TakeTypedChange(field)) RetargetFrom(field);
}

void TaskEngine::TimerTypingTimer() {
    if (typedField_)
        CommitTypedChange(*typedField_);
    else
        DropTypedChange();
}

}  // namespace dormivo
