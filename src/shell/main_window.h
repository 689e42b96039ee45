// The main window: every component in creation order and the handlers bound
// to their events. The handlers are spread over main_window_*.cpp by concern
// and hand the real work to the subsystems.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"
#include "platform/gui/text_fit_layout.h"
#include "platform/os/power_system.h"
#include "platform/os/shortcut_writer.h"
#include "power/power_actions.h"
#include "schedule/task_engine.h"
#include "storage/choices.h"
#include "storage/get_path.h"
#include "storage/settings_file.h"

namespace dormivo {

struct FieldRange;

// Where the settings file and the autostart entry live.
struct DesktopStorage {
    os::ShellFolders& Folders;
    os::FileSystem& Files;
    os::ShortcutWriter& Shortcuts;
    // Folders (each ending in a separator) looked in for language files
    // before the two beside the executable, least important first.
    std::vector<std::string> LanguageFolders = {};
    // The user's interface languages, most wanted first ("de_DE.UTF-8", "C").
    std::vector<std::string> UserLocales = {};
};

class TFmain : public gui::TForm {
public:
    // Without storage the window keeps no settings and no autorun entry.
    TFmain(gui::TApplication& application, const Clock& clock, os::PowerSystem& powerSystem,
           const DesktopStorage* storage = nullptr);

    using TObject = gui::TObject;
    using TMenuItem = gui::TMenuItem;

    // Schedule panel.
    gui::TPanel TntPanel1{*this, "TntPanel1", this};
    gui::TRadioButton Rtiming{*this, "Rtiming", &TntPanel1};
    gui::TLabel LDate{*this, "LDate", &TntPanel1};
    gui::TDateTimePicker DateTimePicker1{*this, "DateTimePicker1", &TntPanel1};
    gui::TLabel Ltime{*this, "Ltime", &TntPanel1};
    gui::TComboBox CBHour{*this, "CBHour", &TntPanel1};
    gui::TLabel LHour{*this, "LHour", &TntPanel1};
    gui::TComboBox CBMinute{*this, "CBMinute", &TntPanel1};
    gui::TLabel LMinute{*this, "LMinute", &TntPanel1};
    // The daily task: repeat, and on which days (Monday first).
    gui::TCheckBox CKDaily{*this, "CKDaily", &TntPanel1};
    gui::TCheckBox CKMon{*this, "CKMon", &TntPanel1};
    gui::TCheckBox CKTue{*this, "CKTue", &TntPanel1};
    gui::TCheckBox CKWed{*this, "CKWed", &TntPanel1};
    gui::TCheckBox CKThu{*this, "CKThu", &TntPanel1};
    gui::TCheckBox CKFri{*this, "CKFri", &TntPanel1};
    gui::TCheckBox CKSat{*this, "CKSat", &TntPanel1};
    gui::TCheckBox CKSun{*this, "CKSun", &TntPanel1};
    gui::TRadioButton Rtimecount{*this, "Rtimecount", &TntPanel1};
    gui::TComboBox CBCount{*this, "CBCount", &TntPanel1};
    gui::TBevel Bevel1{*this, "Bevel1", &TntPanel1};
    gui::TComboBox CBUnit{*this, "CBUnit", &TntPanel1};
    gui::TLabel Llater{*this, "Llater", &TntPanel1};
    // Action type panel, two to a row.
    gui::TPanel TntPanel2{*this, "TntPanel2", this};
    gui::TRadioButton RShutdown{*this, "RShutdown", &TntPanel2};
    gui::TRadioButton RReboot{*this, "RReboot", &TntPanel2};
    gui::TRadioButton RLogoff{*this, "RLogoff", &TntPanel2};
    gui::TRadioButton Rhibernation{*this, "Rhibernation", &TntPanel2};
    gui::TRadioButton RLock{*this, "RLock", &TntPanel2};
    gui::TRadioButton RCloseMonitor{*this, "RCloseMonitor", &TntPanel2};
    gui::TRadioButton RSleep{*this, "RSleep", &TntPanel2};
    // Buttons and status.
    gui::TPanel TntPanel3{*this, "TntPanel3", this};
    gui::TButton BStart{*this, "BStart", &TntPanel3};
    gui::TButton BStop{*this, "BStop", &TntPanel3};
    gui::TStatusBar TntStatusBar1{*this, "TntStatusBar1", this};
    // Components without a place in the layout.
    gui::TTimer TimerTime{*this, "TimerTime"};
    gui::TTimer TimerTyping{*this, "TimerTyping"};
    gui::TTrayIcon TrayIcon1{*this, "TrayIcon1"};
    gui::TPopupMenu PopupMenu1{*this, "PopupMenu1"};

    // Main menu.
    gui::TMainMenu TntMainMenu1{*this, "TntMainMenu1"};
    TMenuItem NItem{*this, "NItem", &TntMainMenu1.Items()};
    TMenuItem N4{*this, "N4", &NItem};
    TMenuItem Ntiming{*this, "Ntiming", &N4};
    TMenuItem Ntimecount{*this, "Ntimecount", &N4};
    TMenuItem N8{*this, "N8", &NItem};
    TMenuItem NShutdown{*this, "NShutdown", &N8};
    TMenuItem NReboot{*this, "NReboot", &N8};
    TMenuItem NLogOff{*this, "NLogOff", &N8};
    TMenuItem NHibernation{*this, "NHibernation", &N8};
    TMenuItem NLock{*this, "NLock", &N8};
    TMenuItem NcloseMonitor{*this, "NcloseMonitor", &N8};
    TMenuItem NSleep{*this, "NSleep", &N8};
    TMenuItem N18{*this, "N18", &NItem};
    TMenuItem NAutoRun{*this, "NAutoRun", &NItem};
    TMenuItem N5{*this, "N5", &NItem};
    TMenuItem NExit{*this, "NExit", &NItem};
    TMenuItem NKeyShutDown{*this, "NKeyShutDown", &TntMainMenu1.Items()};
    TMenuItem NShutdownKey{*this, "NShutdownKey", &NKeyShutDown};
    TMenuItem NReBootKey{*this, "NReBootKey", &NKeyShutDown};
    TMenuItem NLogOffKey{*this, "NLogOffKey", &NKeyShutDown};
    TMenuItem NHibernationKey{*this, "NHibernationKey", &NKeyShutDown};
    TMenuItem NLockKey{*this, "NLockKey", &NKeyShutDown};
    TMenuItem NCloseMonitorkey{*this, "NCloseMonitorkey", &NKeyShutDown};
    TMenuItem NSleepKey{*this, "NSleepKey", &NKeyShutDown};
    TMenuItem N7{*this, "N7", &NKeyShutDown};
    TMenuItem NShowHint{*this, "NShowHint", &NKeyShutDown};
    TMenuItem Nlanguage{*this, "Nlanguage", &TntMainMenu1.Items()};
    TMenuItem NEnglish{*this, "NEnglish", &Nlanguage};
    TMenuItem NDeutsch{*this, "NDeutsch", &Nlanguage};
    TMenuItem NFrench{*this, "NFrench", &Nlanguage};
    TMenuItem NSpanish{*this, "NSpanish", &Nlanguage};
    TMenuItem NItalian{*this, "NItalian", &Nlanguage};
    TMenuItem NJapanese{*this, "NJapanese", &Nlanguage};
    TMenuItem NChinese{*this, "NChinese", &Nlanguage};
    TMenuItem Nhelp{*this, "Nhelp", &TntMainMenu1.Items()};
    TMenuItem NHelps{*this, "NHelps", &Nhelp};
    TMenuItem N20{*this, "N20", &Nhelp};
    TMenuItem NAbout{*this, "NAbout", &Nhelp};

    // Tray menu.
    gui::TPopupMenu TntPopupMenu1{*this, "TntPopupMenu1"};
    TMenuItem NNShowWindow{*this, "NNShowWindow", &TntPopupMenu1.Items()};
    TMenuItem N2{*this, "N2", &TntPopupMenu1.Items()};
    TMenuItem NStart{*this, "NStart", &TntPopupMenu1.Items()};
    TMenuItem NStop{*this, "NStop", &TntPopupMenu1.Items()};
    TMenuItem NNSnooze{*this, "NNSnooze", &TntPopupMenu1.Items()};
    TMenuItem N1{*this, "N1", &TntPopupMenu1.Items()};
    TMenuItem NNitem{*this, "NNitem", &TntPopupMenu1.Items()};
    TMenuItem N9{*this, "N9", &NNitem};
    TMenuItem NNtiming{*this, "NNtiming", &N9};
    TMenuItem NNtimecount{*this, "NNtimecount", &N9};
    TMenuItem N13{*this, "N13", &NNitem};
    TMenuItem NNShutdown{*this, "NNShutdown", &N13};
    TMenuItem NNreboot{*this, "NNreboot", &N13};
    TMenuItem NNlogoff{*this, "NNlogoff", &N13};
    TMenuItem NNHibernation{*this, "NNHibernation", &N13};
    TMenuItem NNLock{*this, "NNLock", &N13};
    TMenuItem NNCloseMonitor{*this, "NNCloseMonitor", &N13};
    TMenuItem NNSleep{*this, "NNSleep", &N13};
    TMenuItem N12{*this, "N12", &NNitem};
    TMenuItem NNAutoRun{*this, "NNAutoRun", &NNitem};
    TMenuItem NNOneKey{*this, "NNOneKey", &TntPopupMenu1.Items()};
    TMenuItem NNShutdownkey{*this, "NNShutdownkey", &NNOneKey};
    TMenuItem NNRebootKey{*this, "NNRebootKey", &NNOneKey};
    TMenuItem NNLogoffKey{*this, "NNLogoffKey", &NNOneKey};
    TMenuItem NNHibernationKey{*this, "NNHibernationKey", &NNOneKey};
    TMenuItem NNLockKey{*this, "NNLockKey", &NNOneKey};
    TMenuItem NNCloseMonitorKey{*this, "NNCloseMonitorKey", &NNOneKey};
    TMenuItem NNSleepKey{*this, "NNSleepKey", &NNOneKey};
    TMenuItem N22{*this, "N22", &NNOneKey};
    TMenuItem NNShowHint{*this, "NNShowHint", &NNOneKey};
    TMenuItem NNLanguage{*this, "NNLanguage", &TntPopupMenu1.Items()};
    TMenuItem NNEnglish{*this, "NNEnglish", &NNLanguage};
    TMenuItem NNGerman{*this, "NNGerman", &NNLanguage};
    TMenuItem NNFrench{*this, "NNFrench", &NNLanguage};
    TMenuItem NNSpanish{*this, "NNSpanish", &NNLanguage};
    TMenuItem NNItalian{*this, "NNItalian", &NNLanguage};
    TMenuItem NNJapanese{*this, "NNJapanese", &NNLanguage};
    TMenuItem NNChinese{*this, "NNChinese", &NNLanguage};
    TMenuItem NNHelps{*this, "NNHelps", &TntPopupMenu1.Items()};
    TMenuItem NNHelp{*this, "NNHelp", &NNHelps};
    TMenuItem N10{*this, "N10", &NNHelps};
    TMenuItem NNAbout{*this, "NNAbout", &NNHelps};
    TMenuItem N3{*this, "N3", &TntPopupMenu1.Items()};
    TMenuItem NNExit{*this, "NNExit", &TntPopupMenu1.Items()};

private:
    // The modes and the action types, each with its three places; the
    // settings, the task, the handlers and the control from outside read it.
    const std::array<Choice, 9> choices_{{
        {.kind = choices::kTiming, .radio = Rtiming, .mainItem = Ntiming, .trayItem = NNtiming},
        {.kind = choices::kCount,
         .radio = Rtimecount,
         .mainItem = Ntimecount,
         .trayItem = NNtimecount},
        {.kind = choices::kShutdown,
         .radio = RShutdown,
         .mainItem = NShutdown,
         .trayItem = NNShutdown},
        {.kind = choices::kLogOff, .radio = RLogoff, .mainItem = NLogOff, .trayItem = NNlogoff},
        {.kind = choices::kRestart, .radio = RReboot, .mainItem = NReboot, .trayItem = NNreboot},
        {.kind = choices::kHibernate,
         .radio = Rhibernation,
         .mainItem = NHibernation,
         .trayItem = NNHibernation},
        {.kind = choices::kLock, .radio = RLock, .mainItem = NLock, .trayItem = NNLock},
        {.kind = choices::kMonitorOff,
         .radio = RCloseMonitor,
         .mainItem = NcloseMonitor,
         .trayItem = NNCloseMonitor},
        {.kind = choices::kSleep, .radio = RSleep, .mainItem = NSleep, .trayItem = NNSleep},
    }};

public:
    Choices AllChoices() const { return choices_; }

    // Lifecycle (main_window_lifecycle.cpp).
    void TntFormCreate(TObject* Sender);
    void TntFormDestroy(TObject* Sender);
    // The process ends without the destroy handler (the display went away):
    // the settings are saved without any window; a failure is only printed.
    void KeepSettingsAtAbruptEnd() noexcept;
    void NExitClick(TObject* Sender);
    void NNExitClick(TObject* Sender);

    // Tray presence (main_window_tray.cpp).
    // Handles a system command; true when it was taken here (hide to the tray)
    // and must not reach the default processing.
    bool WMSysCommand(std::uintptr_t CmdType);
    void TrayIcon1Click(TObject* Sender);
    void TrayIcon1DblClick(TObject* Sender);
    void NNShowWindowClick(TObject* Sender);
    void TrayIcon1MouseMove(TObject* Sender, int X, int Y);
    void TrayIcon1BalloonClick(TObject* Sender);
    // The warning's buttons: open the window, or snooze.
    void TrayIcon1BalloonButton(TObject* Sender, int Index);
    void NNSnoozeClick(TObject* Sender);

    // Task control (main_window_task.cpp).
    void BStartClick(TObject* Sender);
    void BStopClick(TObject* Sender);
    void TimerTimeTimer(TObject* Sender);
    void TimerTypingTimer(TObject* Sender);
    void DateTimePicker1Change(TObject* Sender);
    void CBHourChange(TObject* Sender);
    void CBMinuteChange(TObject* Sender);
    void CBCountChange(TObject* Sender);
    void CBUnitChange(TObject* Sender);
    void CKDailyClick(TObject* Sender);

    // Schedule fields (main_window_fields.cpp).
    void DateTimePicker1Enter(TObject* Sender);
    void DateTimePicker1CloseUp(TObject* Sender);
    void CBHourEnter(TObject* Sender);
    void CBHourExit(TObject* Sender);
    void CBHourKeyPress(TObject* Sender, char32_t& Key);
    void CBHourCloseUp(TObject* Sender);
    void CBHourContextPopup(TObject* Sender, gui::TPoint MousePos, bool& Handled);
    void CBMinuteEnter(TObject* Sender);
    void CBMinuteExit(TObject* Sender);
    void CBMinuteKeyPress(TObject* Sender, char32_t& Key);
    void CBCountEnter(TObject* Sender);
    void CBCountExit(TObject* Sender);
    void CBCountKeyPress(TObject* Sender, char32_t& Key);
    void CBCountCloseUp(TObject* Sender);
    void CBUnitEnter(TObject* Sender);
    void CBUnitKeyPress(TObject* Sender, char32_t& Key);
    void RtimingClick(TObject* Sender);
    void RtimecountClick(TObject* Sender);
    void NtimingClick(TObject* Sender);
    void NTimecountClick(TObject* Sender);
    void NNTimingClick(TObject* Sender);
    void NNtimecountClick(TObject* Sender);

    // Action type and confirmation switch (main_window_actions.cpp).
    void RShutdownClick(TObject* Sender);
    void RRebootClick(TObject* Sender);
    void RLogoffClick(TObject* Sender);
    void RhibernationClick(TObject* Sender);
    void RLockClick(TObject* Sender);
    void RCloseMonitorClick(TObject* Sender);
    void RSleepClick(TObject* Sender);
    void NShutdownClick(TObject* Sender);
    void NRebootClick(TObject* Sender);
    void NlogOffClick(TObject* Sender);
    void NHibernationClick(TObject* Sender);
    void NLockClick(TObject* Sender);
    void NCloseMonitorClick(TObject* Sender);
    void NSleepClick(TObject* Sender);
    void NNShutdownClick(TObject* Sender);
    void NNReBootClick(TObject* Sender);
    void NNLogoffClick(TObject* Sender);
    void NNHibernationClick(TObject* Sender);
    void NNLockClick(TObject* Sender);
    void NNCloseMonitorClick(TObject* Sender);
    void NNSleepClick(TObject* Sender);
    void NShowHintClick(TObject* Sender);
    void NNShowHintClick(TObject* Sender);

    // One-key commands (main_window_one_key.cpp).
    void NShutdownKeyClick(TObject* Sender);
    void NReBootKeyClick(TObject* Sender);
    void NLogOffKeyClick(TObject* Sender);
    void NHibernationKeyClick(TObject* Sender);
    void NLockKeyClick(TObject* Sender);
    void NCloseMonitorkeyClick(TObject* Sender);
    void NSleepKeyClick(TObject* Sender);

    // Autorun (main_window_autorun.cpp).
    void NAutoRunClick(TObject* Sender);
    void NNAutoRunClick(TObject* Sender);

    // Language, help and About (main_window_language.cpp, main_window_help.cpp).
    void NEnglishClick(TObject* Sender);
    // At start, once every window exists: shows the Language menus when
    // language files are installed and applies the saved choice, else the
    // user's interface language.
    void ApplyStartLanguage();
    void NHelpsClick(TObject* Sender);
    void NAboutClick(TObject* Sender);

    // Lays the window out for the texts it shows now: the design where they
    // fit, else each control as wide as its text needs.
    void FitLayoutToTexts() { textLayout_->Fit(); }

    // The controls and menu items the settings file keeps.
    SettingsControls Settings();
    // The day boxes, Monday first.
    std::array<gui::TCheckBox*, kWeekDayCount> DayBoxes() {
        return {&CKMon, &CKTue, &CKWed, &CKThu, &CKFri, &CKSat, &CKSun};
    }

    TaskEngine& Task() { return task_; }
    PowerActions& Power() { return power_; }
    const Clock& WallClock() const { return clock_; }

    // The language name of the last language command that applied a file.
    std::string CurrentLanguage;
    // The language the user chose from a Language menu, kept in the
    // settings; empty while the program follows the system's language.
    std::string ChosenLanguage;
    // The About dialog, which the program entry creates after this window,
    // sets here and destroys before this window; null without one.
    gui::TForm* FAbout = nullptr;

private:
    // Marks the language in force in the tray menu and brings the texts the
    // program set itself (status line, tray hint, title mark) into it.
    void ShowLanguageInForce();
    // The unit list in the language in force, the chosen unit kept.
    void ShowUnitNames();
    void SetDesignValues();
    void SetLayout();
    void SetMenuDesignValues();
    void BindEvents();
    void BindMenuEvents();
    StorageLocation Location() const;
    // The exit test of a typed field, then the re-target its typing waited for.
    void LeaveTypedField(gui::TComboBox& field, const FieldRange& range);
    // The choice a radio or menu item shows (the sender of its click).
    const Choice& ChoiceOf(const TObject* place) const;
    // The action type moved in one of its places; the others follow.
    void ActionRadioChanged(const TObject* radio);
    void ActionItemChanged(const TObject* item);
    void ModeItemChanged(const TObject* item);

    // A running daily task ("22:30 mon-fri") as the settings keep it.
    std::string dailyTask_;
    // The day boxes as the settings keep them ("mon-fri").
    std::string daysText_;
    // Takes up the daily task the settings kept, if any.
    void ResumeDailyTask();

    std::unique_ptr<gui::TTextFitLayout> textLayout_;
    const Clock& clock_;
    const DesktopStorage* storage_;
    PowerActions power_;
    TaskEngine task_;
};

}  // namespace dormivo
