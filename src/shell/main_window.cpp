/*
 * Builds the main window in its starting state. The constructor first hands references to the
 * schedule controls, timers, tray icon and some menu items to task_, which works on the same
 * objects as the window. It then gives each control its text and value, places the controls by
 * fixed design coordinates, fills in the menus and connects the events. From then on a click or an
 * edit runs the function stored in the component's event, which calls a method of the window.
 * Events come last, so nothing set during construction reaches a handler.
 */
#include "shell/main_window.h"

#include <algorithm>

#include "platform/gui/application.h"

namespace dormivo {

namespace {
constexpr const char* kStartupStatus = "Dormivo : 一款快速小巧,简单易用的关机软件.";

// Both ends are included and no leading zeros are added. From 0 to 23 gives 24 items whose index
// equals the value; from 1 to 60 the index is one less than the value, so "1" is item 0. The list
// is empty when first is greater than last.
std::vector<std::string> NumberItems(int first, int last) {
    std::vector<std::string> items;
    for (int value = first; value <= last; ++value) items.push_back(std::to_string(value));
    return items;
}

// The default of -1 leaves an ordinary item. A group of 0 or more turns it into a radio item of
// that group, so 0 is a real group and not a way to say "none".
void SetItem(gui::TMenuItem& item, const char* caption, int radioGroup = -1) {
    item.SetCaption(caption);
    if (radioGroup >= 0) {
        item.SetRadioItem(true);
        item.SetGroupIndex(radioGroup);
    }
}
}  // namespace

// Members are initialised in the order the class declares them, not in the order written here. As
// task_ is built from power_, choices_ and the controls, they must be declared before it.
TFmain::TFmain(gui::TApplication& application, const Clock& clock, os::PowerSystem& powerSystem,
               const DesktopStorage* storage)
    : gui::TForm(application, "Fmain"),
      clock_(clock),
      storage_(storage),
      power_(powerSystem),
      task_(TaskControls{.window = *this,
                         .Rtiming = Rtiming,
                         .Rtimecount = Rtimecount,
                         .DateTimePicker1 = DateTimePicker1,
                         .CBHour = CBHour,
                         .CBMinute = CBMinute,
                         .CBCount = CBCount,
                         .CBUnit = CBUnit,
                         .choices = choices_,
                         .NStart = NStart,
                         .NStop = NStop,
                         .TntStatusBar1 = TntStatusBar1,
                         .TimerTime = TimerTime,
                         .TrayIcon1 = TrayIcon1,
                         .TimerTyping = TimerTyping,
                         .NNSnooze = NNSnooze,
                         .CKDaily = CKDaily,
                         .CKDays = DayBoxes()},
            clock, power_, application) {
    SetDesignValues();
    SetLayout();
    SetMenuDesignValues();
    // Binding follows all the setters. A component that raises OnClick or OnChange when code sets
    // its value finds no handler yet, so the starting values cannot be taken for the user's input.
    BindEvents();
    BindMenuEvents();
}

// Gives the controls their Chinese texts and first choices: the time-of-day mode at 0:00, a count
// of 1 and the shutdown action. Positions are left to SetLayout.
void TFmain::SetDesignValues() {
    SetCaption("Dormivo 2009");
    Rtiming.SetCaption("定时关机");
    Rtiming.SetChecked(true);
    LDate.SetCaption("日期：");
    Ltime.SetCaption("时间：");
    CBHour.SetItems(NumberItems(0, 23));
    CBHour.SetText("0");
    LHour.SetCaption("点");
    CBMinute.SetItems(NumberItems(0, 59));
    CBMinute.SetText("0");
    LMinute.SetCaption("分");
    CKDaily.SetCaption("每天");
    const char* const dayNames[] = {"一", "二", "三", "四", "五", "六", "日"};
    // Box 0 is Monday and the last is Sunday, so the names must stay in the order of DayBoxes()
    // and there must be at least kWeekDayCount of them. All days start ticked, like the kEveryDay
    // default of a ControlRequest.
    for (int day = 0; day < kWeekDayCount; ++day) {
        DayBoxes()[day]->SetCaption(dayNames[day]);
        DayBoxes()[day]->SetChecked(true);
    }
    Rtimecount.SetCaption("计时关机");
    CBCount.SetItems(NumberItems(1, 60));
    CBCount.SetText("1");
    std::vector<std::string> unitNames;
    // The order of kUnitNames becomes the order of the box's items. Code that picks a unit by its
    // index depends on it, so a unit put in the middle shifts the ones after it.
    for (RunningText unit : kUnitNames) unitNames.emplace_back(Chinese(unit));
    CBUnit.SetItems(unitNames);
    Llater.SetCaption("后");
    // What a screen reader calls each box: the words around it.
    DateTimePicker1.SetNamedBy({&LDate});
    // The hour box takes two labels, the one before it and the one after it, while the minute box
    // has only its unit. The count box has no label of its own and borrows the caption of its
    // mode's radio button.
    CBHour.SetNamedBy({&Ltime, &LHour});
    CBMinute.SetNamedBy({&LMinute});
    CBCount.SetNamedBy({&Rtimecount});
    CBUnit.SetNamedBy({&Llater});

    RShutdown.SetCaption("关机");
    RShutdown.SetChecked(true);
    RReboot.SetCaption("重启");
    RLogoff.SetCaption("注销");
    Rhibernation.SetCaption("休眠");
    RLock.SetCaption("锁定/切换用户");
    RCloseMonitor.SetCaption("关闭显示器");
    RSleep.SetCaption("睡眠");

    BStart.SetCaption("开始(&S)");
    BStop.SetCaption("停止(&O)");
    TntStatusBar1.SetSimplePanel(true);
    TntStatusBar1.SetSimpleText(kStartupStatus);
    // Both timers are set up but stay off, so building the window starts no countdown and no
    // typing pause.
    TimerTime.SetInterval(50);
    TimerTime.SetEnabled(false);
    TimerTyping.SetInterval(kTypingPauseMs);
    TimerTyping.SetEnabled(false);

    TrayIcon1.SetHint("Dormivo");
    TrayIcon1.SetPopupMenu(&TntPopupMenu1);
    // The icon is in the notification area from the window's creation on.
    TrayIcon1.SetVisible(true);
}

// Places everything in design pixels, working downwards: each panel's top is the bottom of the one
// above, so a taller panel moves all that follows. Controls have coordinates within their own
// panel. The bounds must be set before they are read back for the panel heights.
void TFmain::SetLayout() {
    SetBorderStyle(gui::TFormBorderStyle::bsSingle);
    SetMinMaxButtons(false);
    SetPosition(gui::TPosition::poDesktopCenter);
    SetMenu(&TntMainMenu1);
    constexpr int kWidth = 268;
    // Below each panel's lowest control.
    constexpr int kPanelMargin = 25;

    // The schedule: a row for each mode and the fields under it; the daily
    // box and the day boxes under the time of day.
    Rtiming.SetBounds(16, 10, 120, 20);
    // Labels start 4 pixels below the top of their field (42 against 38, 74 against 70), which
    // brings the 16-pixel label level with the text of the 21-pixel field.
    LDate.SetBounds(34, 42, 44, 16);
    DateTimePicker1.SetBounds(80, 38, 150, 21);
    Ltime.SetBounds(34, 74, 44, 16);
    CBHour.SetBounds(80, 70, 52, 21);
    LHour.SetBounds(136, 74, 16, 16);
    CBMinute.SetBounds(156, 70, 52, 21);
    LMinute.SetBounds(212, 74, 16, 16);
    CKDaily.SetBounds(34, 98, 120, 20);
    // The boxes stand side by side without gaps. With seven days the last starts at 34 + 6 * 32 =
    // 226 and ends at 258, which leaves 10 pixels inside the width of 268.
    for (int day = 0; day < kWeekDayCount; ++day)
        DayBoxes()[day]->SetBounds(34 + day * 32, 120, 32, 20);
    // Moves the whole countdown part down to make room for the daily box and the day boxes, which
    // end at 140. The mode's radio button lands at 106 + 48 = 154; without the shift it would lie
    // over the daily box at 98 to 118.
    constexpr int kDailyRows = 48;
    Rtimecount.SetBounds(16, 106 + kDailyRows, 120, 20);
    CBCount.SetBounds(34, 140 + kDailyRows, 60, 21);
    // A short dash between the count and its unit: 3 pixels high and 10 below the top of the
    // 21-pixel boxes, so it sits at about half their height.
    Bevel1.SetBounds(98, 150 + kDailyRows, 20, 3);
    CBUnit.SetBounds(122, 140 + kDailyRows, 70, 21);
    Llater.SetBounds(198, 144 + kDailyRows, 20, 16);
    // The date and time labels stand in one column before their fields.
    const gui::TTextBlock timingFields{
        .Rows = {{{&LDate, &DateTimePicker1}}, {{&Ltime, &CBHour, &LHour, &CBMinute, &LMinute}}},
        .AlignedColumns = 2};
    // One local array serves both begin() and end(). Two separate calls of DayBoxes() could return
    // two arrays, and their iterators would not form a range.
    const auto dayBoxes = DayBoxes();
    const std::vector<gui::TControl*> days(dayBoxes.begin(), dayBoxes.end());
    // Holds the rows that timingFields does not, so each control belongs to one block. A new
    // schedule control needs a place in one of the two, or the height measured below leaves it
    // out.
    const gui::TTextBlock schedule{.Rows = {{{&Rtiming}},
                                            {{&CKDaily}},
                                            {days},
                                            {{&Rtimecount}},
                                            {{&CBCount, &Bevel1, &CBUnit, &Llater}}}};
    // Finds the lowest edge of all controls in both blocks. The count and unit boxes decide it:
    // 188 + 21 = 209, so the panel becomes 209 + 25 = 234 high.
    int bottom = 0;
    for (const gui::TTextBlock* block : {&timingFields, &schedule})
        for (const gui::TTextRow& row : block->Rows)
            for (const gui::TControl* control : row.Controls)
                bottom = std::max(bottom, control->Bounds().Top + control->Bounds().Height);
    TntPanel1.SetBounds(0, 0, kWidth, bottom + kPanelMargin);

    // Tabbing through the schedule fields: the hour and minute, the mode,
    // the unit and count, the date.
    gui::TWinControl* scheduleTabOrder[] = {&CBHour, &CBMinute, &Rtiming,        &Rtimecount,
                                            &CBUnit, &CBCount,  &DateTimePicker1};
    // The 7 is the length of the array above. The daily box continues with 7 and the day boxes
    // with 8 and up, so a control added to the array moves those numbers too.
    for (int order = 0; order < 7; ++order) scheduleTabOrder[order]->SetTabOrder(order);
    CKDaily.SetTabOrder(7);
    for (int day = 0; day < kWeekDayCount; ++day) DayBoxes()[day]->SetTabOrder(8 + day);

    // The action types, two to a row in the order listed; four rows in the
    // panel's design height.
    const std::vector<gui::TControl*> actions = {
        &RShutdown, &RReboot, &RLogoff, &Rhibernation, &RLock, &RCloseMonitor, &RSleep};
    // The columns start at 34 and 34 + 116 = 150, with 6 pixels between cells, and the rows at 12,
    // 42, 72 and 102. Seven actions fill three rows and leave the last one alone in the fourth.
    constexpr gui::TGrid kActionGrid{.Columns = 2,
                                     .Left = 34,
                                     .Top = 12,
                                     .CellWidth = 110,
                                     .CellHeight = 20,
                                     .ColumnPitch = 116,
                                     .RowPitch = 30};
    constexpr int kActionPanelMargin = 13;
    const gui::TTextBlock actionBlock = gui::PlaceInGrid(actions, kActionGrid);
    const int actionsTop = TntPanel1.Bounds().Top + TntPanel1.Bounds().Height;
    // The height follows from the number of actions, so another entry in the list can add a row
    // without a change here.
    TntPanel2.SetBounds(0, actionsTop, kWidth,
                        GridBottom(int(actions.size()), kActionGrid) + kActionPanelMargin);

    const int buttonsTop = actionsTop + TntPanel2.Bounds().Height;
    TntPanel3.SetBounds(0, buttonsTop, kWidth, 48);
    // The two buttons keep equal margins: the first starts at 20 and the second ends at 142 + 106
    // = 248, 20 short of the window's width.
    BStart.SetBounds(20, 12, 106, 25);
    BStop.SetBounds(142, 12, 106, 25);
    const gui::TTextBlock buttons{.Rows = {{{&BStart, &BStop}}}};
    TntStatusBar1.SetBounds(0, buttonsTop + 48, kWidth, 19);
    // The client area ends exactly under the status bar: 48 for the button panel and 19 for the
    // bar. Both numbers also stand in the SetBounds calls above and must change together.
    SetClientSize(kWidth, buttonsTop + 48 + 19);

    // Created once all bounds are set, so the blocks it receives describe the finished design. It
    // gets pointers to the window's own controls, not copies, and the panels and status bar as a
    // separate list.
    textLayout_ = std::make_unique<gui::TTextFitLayout>(
        *this, std::vector<gui::TTextBlock>{timingFields, schedule, actionBlock, buttons},
        std::vector<gui::TControl*>{&TntPanel1, &TntPanel2, &TntPanel3, &TntStatusBar1});
    // Set after textLayout_ is filled, so a scaling event cannot arrive before there is a layout
    // to fit.
    OnScaledToFit = [this] { FitLayoutToTexts(); };

    gui::TFont font;  // Tahoma, 8 points at 96 dpi
    font.Color = gui::clWindowText;
    SetFont(font);
    // A copy, so the bold black of the entry fields does not reach the window's font. The fields
    // get theirs after SetFont on the window, so a font passed down from it cannot replace the
    // bold one.
    gui::TFont fieldFont = font;
    fieldFont.Bold = true;
    fieldFont.Color = gui::clBlack;
    for (gui::TWinControl* field : std::initializer_list<gui::TWinControl*>{
             &DateTimePicker1, &CBHour, &CBMinute, &CBCount, &CBUnit})
        field->SetFont(fieldFont);
}

// Fills two parallel menus, the main menu first and then the tray menu from NNShowWindow on. An
// action or mode needs an item in both. The modes and the actions use radio group 1 in either
// menu; the language entries form group 2 in the tray menu and are ordinary items in the main one.
void TFmain::SetMenuDesignValues() {
    SetItem(NItem, "选项");
    SetItem(N4, "关机模式");
    SetItem(Ntiming, "定时关机", 1);
    SetItem(Ntimecount, "计时关机", 1);
    SetItem(N8, "关机类型");
    SetItem(NShutdown, "关机", 1);
    SetItem(NReboot, "重启", 1);
    SetItem(NLogOff, "注销", 1);
    SetItem(NHibernation, "休眠", 1);
    SetItem(NLock, "锁定/切换用户", 1);
    SetItem(NcloseMonitor, "关闭显示器", 1);
    SetItem(NSleep, "睡眠", 1);
    SetItem(N18, "-");
    SetItem(NAutoRun, "自动运行");
    SetItem(N5, "-");
    SetItem(NExit, "退出");
    SetItem(NKeyShutDown, "一键关机");
    SetItem(NShutdownKey, "关机");
    SetItem(NReBootKey, "重启");
    SetItem(NLogOffKey, "注销");
    SetItem(NHibernationKey, "休眠");
    SetItem(NLockKey, "锁定/切换用户");
    SetItem(NCloseMonitorkey, "关闭显示器");
    SetItem(NSleepKey, "睡眠");
    SetItem(N7, "-");
    SetItem(NShowHint, "操作提示");
    // The hint setting has an item in each menu, and both start ticked. They are separate items
    // with separate handlers, so a change of one has to be carried over to the other.
    NShowHint.SetChecked(true);
    SetItem(Nlanguage, "Language");
    Nlanguage.SetVisible(false);
    SetItem(NEnglish, "English(English)");
    SetItem(NDeutsch, "Deutsch(German)");
    SetItem(NFrench, "Français(French)");
    SetItem(NSpanish, "Español(Spanish)");
    SetItem(NItalian, "Italiano(Italian)");
    SetItem(NJapanese, "日本語(Japanese)");
    SetItem(NChinese, "中文(Chinese)");
    SetItem(Nhelp, "帮助");
    SetItem(NHelps, "帮助");
    SetItem(N20, "-");
    SetItem(NAbout, "关于");

    SetItem(NNShowWindow, "打开");
    SetItem(N2, "-");
    SetItem(NStart, "开始");
    SetItem(NStop, "停止");
    SetItem(NNSnooze, "推迟 10 分钟");  // the warning balloon's button too
    NNSnooze.SetVisible(false);         // only while a warning is pending
    SetItem(N1, "-");
    SetItem(NNitem, "选项");
    SetItem(N9, "关机模式");
    SetItem(NNtiming, "定时关机", 1);
    SetItem(NNtimecount, "计时关机", 1);
    SetItem(N13, "关机类型");
    SetItem(NNShutdown, "关机", 1);
    SetItem(NNreboot, "重启", 1);
    SetItem(NNlogoff, "注销", 1);
    SetItem(NNHibernation, "休眠", 1);
    SetItem(NNLock, "锁定/切换用户", 1);
    SetItem(NNCloseMonitor, "关闭显示器", 1);
    SetItem(NNSleep, "睡眠", 1);
    SetItem(N12, "-");
    SetItem(NNAutoRun, "自动运行");
    SetItem(NNOneKey, "一键关机");
    SetItem(NNShutdownkey, "关机");
    SetItem(NNRebootKey, "重启");
    SetItem(NNLogoffKey, "注销");
    SetItem(NNHibernationKey, "休眠");
    SetItem(NNLockKey, "锁定/切换用户");
    SetItem(NNCloseMonitorKey, "关闭显示器");
    SetItem(NNSleepKey, "睡眠");
    SetItem(N22, "-");
    SetItem(NNShowHint, "Operation Hints");
    NNShowHint.SetChecked(true);
    SetItem(NNLanguage, "Language");
    NNLanguage.SetVisible(false);
    SetItem(NNEnglish, "English(English)", 2);
    SetItem(NNGerman, "Deutsch(German)", 2);
    SetItem(NNFrench, "Français(French)", 2);
    SetItem(NNSpanish, "Español(Spanish)", 2);
    SetItem(NNItalian, "Italiano(Italian)", 2);
    SetItem(NNJapanese, "日本語(Japanese)", 2);
    SetItem(NNChinese, "中文(Chinese)", 2);
    NNEnglish.SetChecked(true);
    SetItem(NNHelps, "帮助");
    SetItem(NNHelp, "帮助");
    SetItem(N10, "-");
    SetItem(NNAbout, "关于");
    SetItem(N3, "-");
    SetItem(NNExit, "退出");
}

namespace {
// Binds a component event to a handler of the window.
template <typename... Args>
auto Bind(TFmain* form, void (TFmain::*handler)(Args...)) {
    // The argument types come from the handler's signature, so the function accepts just what the
    // handler takes; values are moved on and references stay references. It keeps a bare pointer
    // to the window and must not be called after the window is gone.
    return [form, handler](Args... args) { (form->*handler)(std::forward<Args>(args)...); };
}
}  // namespace

void TFmain::BindEvents() {
    OnCreate = Bind(this, &TFmain::TntFormCreate);
    OnDestroy = Bind(this, &TFmain::TntFormDestroy);
    // Written as a lambda because Bind takes only handlers that return nothing, and here the
    // result of WMSysCommand has to go back to the sender of the event.
    OnSysCommand = [this](std::uintptr_t command) { return WMSysCommand(command); };

    Rtiming.OnClick = Bind(this, &TFmain::RtimingClick);
    DateTimePicker1.OnChange = Bind(this, &TFmain::DateTimePicker1Change);
    DateTimePicker1.OnEnter = Bind(this, &TFmain::DateTimePicker1Enter);
    DateTimePicker1.OnCloseUp = Bind(this, &TFmain::DateTimePicker1CloseUp);
    CBHour.OnChange = Bind(this, &TFmain::CBHourChange);
    CBHour.OnEnter = Bind(this, &TFmain::CBHourEnter);
    CBHour.OnExit = Bind(this, &TFmain::CBHourExit);
    CBHour.OnKeyPress = Bind(this, &TFmain::CBHourKeyPress);
    CBHour.OnCloseUp = Bind(this, &TFmain::CBHourCloseUp);
    CBHour.OnContextPopup = Bind(this, &TFmain::CBHourContextPopup);
    CBMinute.OnChange = Bind(this, &TFmain::CBMinuteChange);
    CBMinute.OnEnter = Bind(this, &TFmain::CBMinuteEnter);
    CBMinute.OnExit = Bind(this, &TFmain::CBMinuteExit);
    CBMinute.OnKeyPress = Bind(this, &TFmain::CBMinuteKeyPress);
    Rtimecount.OnClick = Bind(this, &TFmain::RtimecountClick);
    CBCount.OnChange = Bind(this, &TFmain::CBCountChange);
    CBCount.OnEnter = Bind(this, &TFmain::CBCountEnter);
    CBCount.OnExit = Bind(this, &TFmain::CBCountExit);
    CBCount.OnKeyPress = Bind(this, &TFmain::CBCountKeyPress);
    CBCount.OnCloseUp = Bind(this, &TFmain::CBCountCloseUp);
    CBUnit.OnChange = Bind(this, &TFmain::CBUnitChange);
    CKDaily.OnClick = Bind(this, &TFmain::CKDailyClick);
    // The day boxes share the handler of the daily box, so it runs for a change of any of them and
    // cannot assume that the daily box itself was clicked.
    for (gui::TCheckBox* day : DayBoxes()) day->OnClick = Bind(this, &TFmain::CKDailyClick);
    CBUnit.OnEnter = Bind(this, &TFmain::CBUnitEnter);
    CBUnit.OnKeyPress = Bind(this, &TFmain::CBUnitKeyPress);

    RShutdown.OnClick = Bind(this, &TFmain::RShutdownClick);
    RReboot.OnClick = Bind(this, &TFmain::RRebootClick);
    RLogoff.OnClick = Bind(this, &TFmain::RLogoffClick);
    Rhibernation.OnClick = Bind(this, &TFmain::RhibernationClick);
    RLock.OnClick = Bind(this, &TFmain::RLockClick);
    RCloseMonitor.OnClick = Bind(this, &TFmain::RCloseMonitorClick);
    RSleep.OnClick = Bind(this, &TFmain::RSleepClick);

    BStart.OnClick = Bind(this, &TFmain::BStartClick);
    BStop.OnClick = Bind(this, &TFmain::BStopClick);
    TimerTime.OnTimer = Bind(this, &TFmain::TimerTimeTimer);
    TimerTyping.OnTimer = Bind(this, &TFmain::TimerTypingTimer);
    TrayIcon1.OnClick = Bind(this, &TFmain::TrayIcon1Click);
    TrayIcon1.OnDblClick = Bind(this, &TFmain::TrayIcon1DblClick);
    TrayIcon1.OnMouseMove = Bind(this, &TFmain::TrayIcon1MouseMove);
    TrayIcon1.OnBalloonClick = Bind(this, &TFmain::TrayIcon1BalloonClick);
    TrayIcon1.OnBalloonButton = Bind(this, &TFmain::TrayIcon1BalloonButton);
    NNSnooze.OnClick = Bind(this, &TFmain::NNSnoozeClick);

    for (gui::TComboBox* box : {&CBHour, &CBMinute, &CBCount, &CBUnit})
        box->SetPopupMenu(&PopupMenu1);
}

// Commands such as start, stop and the one-key actions share one handler between the menus or with
// the buttons, so both ways do the same. The mode, action, autorun and hint items have a handler
// for each menu. Items captioned "-" get none.
void TFmain::BindMenuEvents() {
    Ntiming.OnClick = Bind(this, &TFmain::NtimingClick);
    Ntimecount.OnClick = Bind(this, &TFmain::NTimecountClick);
    NShutdown.OnClick = Bind(this, &TFmain::NShutdownClick);
    NReboot.OnClick = Bind(this, &TFmain::NRebootClick);
    NLogOff.OnClick = Bind(this, &TFmain::NlogOffClick);
    NHibernation.OnClick = Bind(this, &TFmain::NHibernationClick);
    NLock.OnClick = Bind(this, &TFmain::NLockClick);
    NcloseMonitor.OnClick = Bind(this, &TFmain::NCloseMonitorClick);
    NSleep.OnClick = Bind(this, &TFmain::NSleepClick);
    NAutoRun.OnClick = Bind(this, &TFmain::NAutoRunClick);
    NExit.OnClick = Bind(this, &TFmain::NExitClick);
    NShutdownKey.OnClick = Bind(this, &TFmain::NShutdownKeyClick);
    NReBootKey.OnClick = Bind(this, &TFmain::NReBootKeyClick);
    NLogOffKey.OnClick = Bind(this, &TFmain::NLogOffKeyClick);
    NHibernationKey.OnClick = Bind(this, &TFmain::NHibernationKeyClick);
    NLockKey.OnClick = Bind(this, &TFmain::NLockKeyClick);
    NCloseMonitorkey.OnClick = Bind(this, &TFmain::NCloseMonitorkeyClick);
    NSleepKey.OnClick = Bind(this, &TFmain::NSleepKeyClick);
    NShowHint.OnClick = Bind(this, &TFmain::NShowHintClick);
    // One handler serves every language entry of both menus, so it has to find out for itself
    // which language was picked.
    for (TMenuItem* item :
         {&NEnglish, &NDeutsch, &NFrench, &NSpanish, &NItalian, &NJapanese, &NChinese})
        item->OnClick = Bind(this, &TFmain::NEnglishClick);
    NHelps.OnClick = Bind(this, &TFmain::NHelpsClick);
    NAbout.OnClick = Bind(this, &TFmain::NAboutClick);

    NNShowWindow.OnClick = Bind(this, &TFmain::NNShowWindowClick);
    NStart.OnClick = Bind(this, &TFmain::BStartClick);
    NStop.OnClick = Bind(this, &TFmain::BStopClick);
    NNtiming.OnClick = Bind(this, &TFmain::NNTimingClick);
    NNtimecount.OnClick = Bind(this, &TFmain::NNtimecountClick);
    NNShutdown.OnClick = Bind(this, &TFmain::NNShutdownClick);
    NNreboot.OnClick = Bind(this, &TFmain::NNReBootClick);
    NNlogoff.OnClick = Bind(this, &TFmain::NNLogoffClick);
    NNHibernation.OnClick = Bind(this, &TFmain::NNHibernationClick);
    NNLock.OnClick = Bind(this, &TFmain::NNLockClick);
    NNCloseMonitor.OnClick = Bind(this, &TFmain::NNCloseMonitorClick);
    NNSleep.OnClick = Bind(this, &TFmain::NNSleepClick);
    NNAutoRun.OnClick = Bind(this, &TFmain::NNAutoRunClick);
    NNShutdownkey.OnClick = Bind(this, &TFmain::NShutdownKeyClick);
    NNRebootKey.OnClick = Bind(this, &TFmain::NReBootKeyClick);
    NNLogoffKey.OnClick = Bind(this, &TFmain::NLogOffKeyClick);
    NNHibernationKey.OnClick = Bind(this, &TFmain::NHibernationKeyClick);
    NNLockKey.OnClick = Bind(this, &TFmain::NLockKeyClick);
    NNCloseMonitorKey.OnClick = Bind(this, &TFmain::NCloseMonitorkeyClick);
    NNSleepKey.OnClick = Bind(this, &TFmain::NSleepKeyClick);
    NNShowHint.OnClick = Bind(this, &TFmain::NNShowHintClick);
    for (TMenuItem* item :
         {&NNEnglish, &NNGerman, &NNFrench, &NNSpanish, &NNItalian, &NNJapanese, &NNChinese})
        item->OnClick = Bind(this, &TFmain::NEnglishClick);
    // The names are swapped between the menus: the item with the handler is NHelps in the main
    // menu but NNHelp here. Nhelp and NNHelps carry the same caption and have no handler.
    NNHelp.OnClick = Bind(this, &TFmain::NHelpsClick);
    NNAbout.OnClick = Bind(this, &TFmain::NAboutClick);
    NNExit.OnClick = Bind(this, &TFmain::NNExitClick);
}

}  // namespace dormivo
