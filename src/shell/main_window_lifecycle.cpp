// Start-up and tear-down of the main window, and the Exit commands.
#include <cstdio>

#include "platform/gui/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/int_text.h"
#include "shell/main_window.h"
#include "storage/startup_shortcut.h"

namespace dormivo {

// Rebuilds daysText_ and dailyTask_ from the live state, then hands out references and pointers
// into this window, so the result must not outlive it. A call between loading and ResumeDailyTask
// would wipe the loaded task, as none runs yet.
SettingsControls TFmain::Settings() {
    // What a save writes: the boxes' days and the daily task now.
    WeekDays days;
    for (int day = 0; day < kWeekDayCount; ++day) days.set(day, DayBoxes()[day]->Checked());
    daysText_ = WeekDaysText(days);
    // Cleared first, so without a daily task an empty text is saved and nothing resumes at the
    // next start.
    dailyTask_.clear();
    if (const auto& daily = task_.Daily()) {
        char time[8];
        // The remainder keeps each number within three characters, sign included, so the text
        // always fits the eight bytes. 7 and 5 give "07:05".
        std::snprintf(time, sizeof time, "%02d:%02d", daily->hour % 100, daily->minute % 100);
        dailyTask_ = std::string(time) + " " + WeekDaysText(daily->days);
    }
    return SettingsControls{.CBHour = CBHour,
                            .CBMinute = CBMinute,
                            .CBCount = CBCount,
                            .CBUnit = CBUnit,
                            .choices = choices_,
                            .NShowHint = NShowHint,
                            .NNShowHint = NNShowHint,
                            .Language = &ChosenLanguage,
                            .Daily = &CKDaily,
                            .Days = &daysText_,
                            .DailyTask = &dailyTask_};
}

void TFmain::ResumeDailyTask() {
    // "HH:MM days"; anything else is no task.
    int hour = -1, minute = -1;
    char days[64] = {};
    // All three parts must be read: "22:30 mon-fri" gives 22, 30 and "mon-fri", while "22:30"
    // alone gives two and is refused. The width 63 leaves room for the terminator.
    if (std::sscanf(dailyTask_.c_str(), "%2d:%2d %63s", &hour, &minute, days) != 3) return;
    const auto parsed = ParseWeekDays(days);
    // Two characters can still hold 75 or -1, hence the range test. A task without any day is
    // refused too.
    if (!parsed || parsed->none() || hour < 0 || hour > 23 || minute < 0 || minute > 59) return;
    Rtiming.SetChecked(true);
    CBHour.SetText(IntToStr(hour));
    CBMinute.SetText(IntToStr(minute));
    CKDaily.SetChecked(true);
    // The task's own days replace those TntFormCreate ticked from daysText_.
    for (int day = 0; day < kWeekDayCount; ++day) DayBoxes()[day]->SetChecked(parsed->test(day));
    // From now on: an occurrence that passed while the program was not
    // running is not carried out late.
    task_.BStartClick();
}

StorageLocation TFmain::Location() const { return {storage_->Folders, storage_->Files}; }

void TFmain::TntFormCreate(TObject*) {
    FormatSettings& formats = GlobalFormatSettings();
    formats.DateSeparator = '-';
    formats.ShortDateFormat = "yyyy-mm-dd";
    formats.LongDateFormat = "yyyy-mm-dd";
    task_.SetTargetTime(0);
    DateTimePicker1.SetDate(Now(clock_));
    if (storage_) {
        // Loading also fills daysText_ and dailyTask_ through the pointers, which the steps below
        // read.
        LoadSettings(Settings(), Location());
        // A text that does not parse ticks every day.
        const WeekDays days = ParseWeekDays(daysText_).value_or(kEveryDay);
        for (int day = 0; day < kWeekDayCount; ++day) DayBoxes()[day]->SetChecked(days.test(day));
        SetAutoRunMarks(NAutoRun, NNAutoRun, Location(), storage_->Shortcuts);
    }
    // Exactly "-s" as the first argument starts in the tray only.
    if (Application().ParamStr(1) == "-s") SetWindowState(gui::TWindowState::wsMinimized);
    if (storage_) ResumeDailyTask();
}

void TFmain::TntFormDestroy(TObject*) {
    if (storage_) SaveSettings(Settings(), Location());
    TrayIcon1.SetVisible(false);
}

// An exception leaving a noexcept function would end the process at once, so both handlers swallow
// it. Settings() stays inside the try because building its texts can throw too.
void TFmain::KeepSettingsAtAbruptEnd() noexcept {
    if (!storage_) return;
    try {
        SaveSettings(Settings(), Location());
    } catch (const Exception& error) {
        std::fprintf(stderr, "Dormivo: the settings were not saved: %s\n", error.Message().c_str());
    } catch (...) {
        std::fputs("Dormivo: the settings were not saved.\n", stderr);
    }
}

// Saves nothing here; TntFormDestroy and KeepSettingsAtAbruptEnd do that.
void TFmain::NExitClick(TObject*) { Application().Terminate(); }

void TFmain::NNExitClick(TObject*) { Application().Terminate(); }

}  // namespace dormivo
