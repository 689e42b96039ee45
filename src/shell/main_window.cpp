#include "shell/main_window.h"

#include "platform/gui/application.h"

namespace dormivo {

namespace {
constexpr const char* kStartupStatus = "Dormivo : 一款快速小巧,简单易用的关机软件.";

std::vector<std::string> NumberItems(int first, int last) {
    std::vector<std::string> items;
    for (int value = first; value <= last; ++value) items.push_back(std::to_string(value));
    return items;
}
}  // namespace

TFmain::TFmain(gui::TApplication& application, const Clock& clock, os::PowerSystem& powerSystem)
    : gui::TForm(application, "Fmain"),
      power_(
          powerSystem, [&application] { return application.Handle(); },
          [this] { return Handle(); }),
      task_(TaskControls{Rtiming, Rtimecount, DateTimePicker1, CBHour, CBMinute, CBCount, CBUnit,
                         RShutdown, RReboot, Rhibernation, RLock, RLogoff, RCloseMonitor, NStart,
                         NStop, TntStatusBar1, TimerTime, TrayIcon1},
            clock, power_, application) {
    SetInitialState();
    BindEvents();
}

void TFmain::SetInitialState() {
    SetCaption("Dormivo 2009");
    Rtiming.SetCaption("定时关机");
    Rtiming.SetChecked(true);
    Rtimecount.SetCaption("计时关机");
    CBHour.SetItems(NumberItems(0, 23));
    CBHour.SetText("0");
    CBMinute.SetItems(NumberItems(0, 59));
    CBMinute.SetText("0");
    CBCount.SetItems(NumberItems(1, 60));
    CBCount.SetText("1");
    CBUnit.SetItems({"分钟", "小时", "秒", "天", "周", "月", "年"});

    RShutdown.SetCaption("关机");
    RShutdown.SetChecked(true);
    RReboot.SetCaption("重启");
    RLogoff.SetCaption("注销");
    Rhibernation.SetCaption("休眠");
    RLock.SetCaption("锁定/切换用户");
    RCloseMonitor.SetCaption("关闭显示器");

    BStart.SetCaption("开始(&S)");
    BStop.SetCaption("停止(&O)");
    TntStatusBar1.SetSimplePanel(true);
    TntStatusBar1.SetSimpleText(kStartupStatus);
    TimerTime.SetInterval(50);
    TimerTime.SetEnabled(false);

    NStart.SetCaption("开始");
    NStop.SetCaption("停止");
    TrayIcon1.SetHint("Dormivo");
    TrayIcon1.SetPopupMenu(&TntPopupMenu1);
    TrayIcon1.SetVisible(true);
}

void TFmain::BindEvents() {
    // Binds a component event to a handler of this window.
    auto bind = [this](void (TFmain::*handler)(gui::TObject*)) {
        return [this, handler](gui::TObject* sender) { (this->*handler)(sender); };
    };
    BStart.OnClick = bind(&TFmain::BStartClick);
    NStart.OnClick = bind(&TFmain::BStartClick);
    BStop.OnClick = bind(&TFmain::BStopClick);
    NStop.OnClick = bind(&TFmain::BStopClick);
    TimerTime.OnTimer = bind(&TFmain::TimerTimeTimer);
    DateTimePicker1.OnChange = bind(&TFmain::DateTimePicker1Change);
    CBHour.OnChange = bind(&TFmain::CBHourChange);
    CBMinute.OnChange = bind(&TFmain::CBMinuteChange);
    CBCount.OnChange = bind(&TFmain::CBCountChange);
    CBUnit.OnChange = bind(&TFmain::CBUnitChange);
}

void TFmain::BStartClick(gui::TObject*) { task_.BStartClick(); }
void TFmain::BStopClick(gui::TObject*) { task_.BStopClick(); }
void TFmain::TimerTimeTimer(gui::TObject*) { task_.TimerTimeTimer(); }
void TFmain::DateTimePicker1Change(gui::TObject*) { task_.DateTimePicker1Change(); }
void TFmain::CBHourChange(gui::TObject*) { task_.CBHourChange(); }
void TFmain::CBMinuteChange(gui::TObject*) { task_.CBMinuteChange(); }
void TFmain::CBCountChange(gui::TObject*) { task_.CBCountChange(); }
void TFmain::CBUnitChange(gui::TObject*) { task_.CBUnitChange(); }

}  // namespace dormivo
