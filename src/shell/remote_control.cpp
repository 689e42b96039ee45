// SPDX-License-Identifier: MIT
#include "shell/remote_control.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "lang/running_texts.h"
#include "platform/gui/application.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "schedule/schedule_fields.h"
#include "shell/main_window.h"
#include "shell/verb_caller.h"

namespace dormivo {

namespace {

// The radio of an action type, by its index among ControlActionWords().
gui::TRadioButton& ActionRadio(const TFmain& form, int index) {
    // The match below is by address, not by value: a Choice has to refer to the very element of
    // kActionTypes, and a copied kind would end in the exception. The index is not checked, so
    // callers keep it inside the array.
    const ChoiceKind* kind = choices::kActionTypes[index];
    for (const Choice& choice : form.AllChoices())
        if (&choice.kind == kind) return choice.radio;
    throw Exception("no radio for an action type");
}

int CheckedAction(const TFmain& form) {
    // The first checked radio wins. With none checked the result is -1, which StatusJson writes as
    // null.
    for (int index = 0; index < static_cast<int>(std::size(choices::kActionTypes)); ++index)
        if (ActionRadio(form, index).Checked()) return index;
    return -1;
}

// The mode words of the status: the timing and the count radio.
enum Mode { kNoMode = -1, kTimingMode = 0, kCountMode = 1 };
// Indexed by Mode, so the order has to follow the enumerators. kNoMode is -1 and must be sorted
// out before the lookup.
constexpr std::string_view kModeWords[] = {choices::kTiming.word, choices::kCount.word};

int CheckedMode(const TFmain& form) {
    if (form.Rtiming.Checked()) return kTimingMode;
    if (form.Rtimecount.Checked()) return kCountMode;
    return kNoMode;
}

// Nothing is escaped here, so this is only for words without quotes, backslashes or control
// characters; other text goes through JsonString.
std::string JsonWord(std::string_view word) { return "\"" + std::string(word) + "\""; }

// A text of the system's (a process name) as a JSON string.
std::string JsonString(std::string_view text) {
    std::string json = "\"";
    // The bytes are read as unsigned: where plain char is signed, a byte of 0x80 or more would be
    // negative, pass the test for less than 0x20 and be escaped as a control character.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += static_cast<char>(c);
        }
    }
    return json + "\"";
}

// 2026-12-24T22:30:05+01:00: the wall clock's reading at a real instant,
// to the second, with the offset it has from UTC then.
std::string IsoLocalTime(const Clock& clock, std::int64_t utcMs) {
    const std::int64_t offsetMs = clock.UtcOffsetMs(utcMs);
    // Shifting the instant by the offset makes the fields read as local time: 21:30:05 UTC with an
    // offset of 3,600,000 ms gives 22:30:05.
    const DateTimeFields f = MillisecondsToFields(utcMs + offsetMs);
    // The size of the offset is taken without its sign, which is printed separately; otherwise
    // both hours and minutes could come out negative. An offset of -12,600,000 ms is 210 minutes
    // and prints as -03:30.
    const std::int64_t offsetMinutes = (offsetMs < 0 ? -offsetMs : offsetMs) / 60'000;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", f.Year, f.Month,
                  f.Day, f.Hour, f.Minute, f.Second, offsetMs < 0 ? '-' : '+',
                  static_cast<int>(offsetMinutes / 60), static_cast<int>(offsetMinutes % 60));
    return text;
}

}  // namespace

RemoteControl::RemoteControl(TFmain& form, std::int64_t processId, bool dryRun,
                             os::ProcessWatch* processes)
    : form_(form), processId_(processId), dryRun_(dryRun), processes_(processes) {
    // The state at construction is the baseline, so the first NoticeChanges does not announce a
    // task that was already there. last_ is still empty during this call, so the mode comes from
    // the radios.
    last_ = Take();
}

ControlReply RemoteControl::Run(const std::vector<std::string>& arguments,
                                std::int64_t wireDeadline) {
    // The caller has given up and told its user so: acting now would do
    // what it reported as failed.
    if (VerbExpired(wireDeadline))
        return {kControlFailed, "the verb came after its caller's deadline; not carried out"};
    const ParsedControl parsed = ParseControlVerbs(arguments);
    if (!parsed.request) return {kControlUsageError, parsed.error};
    return Apply(*parsed.request);
}

ControlReply RemoteControl::Call(const ControlCall& call) {
    // Turning the call into verb words sends it through the same parser and checks as a command
    // line. Run gets no deadline on this path.
    const auto words = ControlWordsOf(call);
    if (!words) return {kControlUsageError, "unknown method " + call.method};
    return Run(*words);
}

ControlReply RemoteControl::Apply(const ControlRequest& request) {
    switch (request.verb) {
        case ControlVerb::Count:
        case ControlVerb::Timing:
            return Start(request);
        case ControlVerb::WhenEnds:
            return WaitForProcess(request);
        case ControlVerb::Stop: {
            // A box that Stop would open is taken as a refusal, and its text becomes the reply.
            std::string refusal = PressAnsweringBoxes([&] { form_.BStop.Click(); });
            if (!refusal.empty()) return {kControlRefused, std::move(refusal)};
            return {};
        }
        case ControlVerb::Status:
            break;
    }
    return {kControlDone, StatusJson()};
}

std::optional<std::string> RemoteControl::RefusalNow(const ControlRequest& request) const {
    // The message the window shows, in the language it shows it in.
    const std::string invalidTime = Text(form_.Application().Texts(), RunningText::InvalidTime);
    // Whatever the reason found here, the caller gets the window's own message for an invalid
    // time.
    if (RefusalOf(request)) return invalidTime;
    const TDateTime now = Now(form_.WallClock());
    // The last moment the date picker and the counts can reach.
    const TDateTime end = EncodeDate(9999, 12, 31) + 1;
    if (request.verb == ControlVerb::WhenEnds) return std::nullopt;
    if (request.verb == ControlVerb::Timing) {
        // A time without a date cannot have passed: Start moves it to tomorrow when needed.
        if (!request.date) return std::nullopt;
        // A TDateTime counts days, so the minutes of the day are divided by 1440: 22:30 is 1350
        // minutes, or 0.9375 of a day.
        const TDateTime at =
            EncodeDate(request.date->year, request.date->month, request.date->day) +
            (request.hour * 60 + request.minute) / 1440.0;
        if (at < now) return invalidTime;
        return std::nullopt;
    }
    // The unit items: 分钟, 小时, 秒, 天, 周, 月, 年.
    const double count = request.count;
    // Months and years have no fixed length in days, so they are checked against the calendar
    // year, and days stays 0 for them.
    const DateTimeFields today = DecodeDateTime(now);
    double days = 0;
    switch (request.unitIndex) {
        case 0:
            days = count / 1440;
            break;
        case 1:
            days = count / 24;
            break;
        case 2:
            days = count / 86400;
            break;
        case 3:
            days = count;
            break;
        case 4:
            days = count * 7;
            break;
        case 5:
            // The month counts from zero and the division keeps its fraction. In December 9999 a
            // count of 0 gives 9999 + 11/12 and passes, while a count of 1 gives exactly 10000 and
            // is refused.
            if (today.Year + (today.Month - 1 + count) / 12 >= 10000) return invalidTime;
            break;
        default:
            if (today.Year + count >= 10000) return invalidTime;
            break;
    }
    // The end itself is already outside the range, as it is the midnight after 9999-12-31.
    if (now + days >= end) return invalidTime;
    return std::nullopt;
}

ControlReply RemoteControl::Start(const ControlRequest& request) {
    // Checked before any field is touched, so a start refused here leaves the window as it was.
    if (auto refusal = RefusalNow(request)) return {kControlRefused, std::move(*refusal)};
    std::string refusal = PressAnsweringBoxes([&] {
        if (request.verb == ControlVerb::Count) {
            form_.Rtimecount.SetChecked(true);
            form_.CBCount.SetText(std::to_string(request.count));
            form_.CBUnit.SetItemIndex(request.unitIndex);
        } else {
            form_.Rtiming.SetChecked(true);
            // A time of day without a date that has passed today is
            // tomorrow's, as shutdown(8) and at(1) read it.
            const TDateTime now = Now(form_.WallClock());
            // The floor drops the time of day and leaves today's midnight.
            TDateTime day = request.date ? EncodeDate(request.date->year, request.date->month,
                                                      request.date->day)
                                         : std::floor(now);
            if (!request.date && day + (request.hour * 60 + request.minute) / 1440.0 <= now)
                day += 1;
            // The date is set whole, without a time; hour and minute go into their own boxes,
            // whose item indexes are the numbers themselves.
            form_.DateTimePicker1.SetDate(day);
            form_.CBHour.SetItemIndex(request.hour);
            form_.CBMinute.SetItemIndex(request.minute);
            // By code, as the other fields: no handler runs.
            form_.CKDaily.SetChecked(request.daily);
            // Without a daily rule the day boxes keep the user's selection.
            if (request.daily)
                for (int index = 0; index < kWeekDayCount; ++index)
                    form_.DayBoxes()[index]->SetChecked(request.days.test(index));
        }
        // A verb without an action keeps the one already checked.
        if (request.action) ActionRadio(form_, *request.action).SetChecked(true);
        // Start is pressed last, once the mode, the fields and the action all stand as the verb
        // asks.
        form_.BStart.Click();
    });
    if (!refusal.empty()) return {kControlRefused, std::move(refusal)};
    return {};
}

ControlReply RemoteControl::WaitForProcess(const ControlRequest& request) {
    if (!processes_) return {kControlRefused, "waiting for a process is not offered here"};
    const std::string& word = request.amountWord;
    std::optional<os::ProcessEntry> process;
    // A word of digits alone is taken as a PID, so a process whose name is only digits has to be
    // given by its PID.
    if (word.find_first_not_of("0123456789") == std::string::npos) {
        process = processes_->Find(std::stoll(word));
        if (!process) return {kControlRefused, "no process " + word + " runs"};
    } else {
        const std::vector<os::ProcessEntry> found = processes_->FindNamed(word);
        if (found.empty()) return {kControlRefused, "no process named '" + word + "' runs"};
        // Several matches are not decided here: the reply lists each PID with its name so that the
        // caller can choose one.
        if (found.size() > 1) {
            std::string list;
            for (const os::ProcessEntry& entry : found)
                list += "\n  " + std::to_string(entry.pid) + " " + entry.name;
            return {kControlRefused,
                    "more than one process named '" + word + "' runs; give its PID:" + list};
        }
        process = found.front();
    }
    // The number of this wait, known before the process can end.
    auto wait = std::make_shared<std::uint64_t>(0);
    TFmain& form = form_;
    // The watch comes before any change to the window, so a process that cannot be watched leaves
    // the action and the task alone. The callback shares ownership of the number and reads it only
    // when it runs, after this function may have returned; it holds the form by reference, so the
    // form has to outlive the watch.
    if (!processes_->Watch(process->pid, [&form, wait] {
            form.Application().Dispatch([&] { form.Task().ProcessEnded(*wait); });
        }))
        return {kControlRefused, "process " + std::to_string(process->pid) + " cannot be watched"};
    std::string refusal = PressAnsweringBoxes([&] {
        if (request.action) ActionRadio(form_, *request.action).SetChecked(true);
        *wait = form_.Task().WaitForProcess(process->name);
    });
    if (!refusal.empty()) return {kControlRefused, std::move(refusal)};
    // Kept only for a wait that was accepted, because the status needs the PID as well as the
    // name. It is not cleared when the wait ends, so StatusJson asks the snapshot first whether
    // one is still on.
    waitedFor_ = process;
    return {};
}

std::string RemoteControl::PressAnsweringBoxes(const std::function<void()>& press) {
    gui::TApplication& application = form_.Application();
    std::string firstBox;
    // Every box is answered with OK so that the press never waits for a user. Only the first text
    // is kept as the reason; an empty result means that no box had any text.
    auto saved = std::exchange(application.AnswerBox, [&](const std::string& text, unsigned) {
        if (firstBox.empty()) firstBox = text;
        return gui::IDOK;
    });
    // The previous handler comes back on every way out, an exception included. The temporary one
    // refers to firstBox, which is gone once this function returns.
    struct Restore {
        gui::TApplication& application;
        decltype(saved)& previous;
        ~Restore() { application.AnswerBox = std::move(previous); }
    } restore{application, saved};
    application.Dispatch(press);
    return firstBox;
}

std::string RemoteControl::StatusJson() const {
    const Snapshot now = Take();
    const auto& actions = ControlActionWords();
    std::string json = "{\"version\":1,\"running\":" + std::string(now.running ? "true" : "false");
    json +=
        ",\"mode\":" + (now.mode != kNoMode ? JsonWord(kModeWords[now.mode]) : std::string("null"));
    json += ",\"action\":" + (now.action >= 0 ? JsonWord(actions[now.action]) : "null");
    if (now.running) {
        const Clock& clock = form_.WallClock();
        json += ",\"target\":" + JsonWord(IsoLocalTime(clock, now.targetMs));
        // Rounded down: 0 in the last second before the target, -1 in the
        // first one after it.
        const std::int64_t leftMs = now.targetMs - clock.UtcMilliseconds();
        // Integer division rounds towards zero, so times after the target need their own branch to
        // round down: 1999 ms gives 1, -1 ms and -1000 ms give -1, and -1001 ms gives -2.
        const std::int64_t secondsLeft = leftMs >= 0 ? leftMs / 1000 : -((-leftMs + 999) / 1000);
        json += ",\"seconds_left\":" + std::to_string(secondsLeft);
    } else {
        json += ",\"target\":null,\"seconds_left\":null";
    }
    json += ",\"daily\":";
    // The engine may hold a daily rule while no task runs; the status then still says null.
    if (const auto& daily = form_.Task().Daily(); daily && now.running) {
        char time[8];
        // The remainders keep each number to two digits, so the text fits the buffer.
        std::snprintf(time, sizeof time, "%02d:%02d", daily->hour % 100, daily->minute % 100);
        json += "{\"time\":" + JsonWord(time) + ",\"days\":[";
        // listed counts the days already written, so a comma stands before each day but the first,
        // whichever day that is.
        for (int day = 0, listed = 0; day < kWeekDayCount; ++day)
            if (daily->days.test(day)) json += (listed++ ? "," : "") + JsonWord(kWeekDayWords[day]);
        json += "]}";
    } else {
        json += "null";
    }
    json += ",\"waiting_for\":";
    if (!now.waiting.empty() && waitedFor_)
        json += "{\"pid\":" + std::to_string(waitedFor_->pid) +
                ",\"name\":" + JsonString(waitedFor_->name) + "}";
    else
        json += "null";
    json += ",\"dry_run\":" + std::string(dryRun_ ? "true" : "false");
    return json + ",\"pid\":" + std::to_string(processId_) + "}";
}

void RemoteControl::NoticeChanges() {
    const Snapshot now = Take();
    if (SameTask(now, last_)) return;
    // Stored before the callback runs, so a callback that leads back here finds no change and is
    // not called again. It is stored even when no callback is set; one set later hears only of
    // later changes.
    last_ = now;
    if (OnChanged) OnChanged(StatusJson());
}

bool RemoteControl::SameTask(const Snapshot& a, const Snapshot& b) {
    // Targets are compared by whole seconds: 5200 ms and 5900 ms count as the same, 5900 ms and
    // 6000 ms do not. The action is compared only for a running task, so choosing another radio
    // while idle announces nothing.
    return a.daily == b.daily && a.waiting == b.waiting && a.running == b.running &&
           a.mode == b.mode && a.targetMs / 1000 == b.targetMs / 1000 &&
           (!a.running || a.action == b.action);
}

RemoteControl::Snapshot RemoteControl::Take() const {
    Snapshot snapshot;
    TaskEngine& task = form_.Task();
    // A target time of 0 means that no task runs; the target and the daily text then stay at their
    // empty values, so that idle snapshots compare equal.
    snapshot.running = task.TargetTime() != 0;
    snapshot.action = CheckedAction(form_);
    snapshot.targetMs = snapshot.running ? task.TargetUtcMs() : 0;
    // This text serves only for comparing snapshots: 22:30 becomes 2230, followed by the days.
    if (const auto& daily = task.Daily(); daily && snapshot.running)
        snapshot.daily =
            std::to_string(daily->hour * 100 + daily->minute) + " " + WeekDaysText(daily->days);
    if (task.WaitingFor()) snapshot.waiting = *task.WaitingFor();
    // A click on a field of the other mode checks its radio but leaves
    // the running task what it was.
    const bool sameTarget =
        last_.running && snapshot.running && last_.targetMs / 1000 == snapshot.targetMs / 1000;
    // An idle program has no mode. While the target second stays, the mode of last_ is carried on;
    // a new or moved target reads the radios afresh. This relies on last_ still being the earlier
    // snapshot, so NoticeChanges replaces it only after Take returns.
    snapshot.mode = !snapshot.running ? kNoMode : sameTarget ? last_.mode : CheckedMode(form_);
    return snapshot;
}

}  // namespace dormivo
