// The main window: its components in creation order and the handlers bound
// to their events. The handlers hand the work to the subsystems.
#pragma once

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"
#include "platform/os/power_system.h"
#include "power/power_actions.h"
#include "schedule/task_engine.h"

namespace dormivo {

class TFmain : public gui::TForm {
public:
    TFmain(gui::TApplication& application, const Clock& clock, os::PowerSystem& powerSystem);

    // Schedule panel.
    gui::TPanel TntPanel1{*this, "TntPanel1", this};
    gui::TRadioButton Rtiming{*this, "Rtiming", &TntPanel1};
    gui::TDateTimePicker DateTimePicker1{*this, "DateTimePicker1", &TntPanel1};
    gui::TComboBox CBHour{*this, "CBHour", &TntPanel1};
    gui::TComboBox CBMinute{*this, "CBMinute", &TntPanel1};
    gui::TRadioButton Rtimecount{*this, "Rtimecount", &TntPanel1};
    gui::TComboBox CBCount{*this, "CBCount", &TntPanel1};
    gui::TComboBox CBUnit{*this, "CBUnit", &TntPanel1};
    // Action type panel.
    gui::TPanel TntPanel2{*this, "TntPanel2", this};
    gui::TRadioButton RShutdown{*this, "RShutdown", &TntPanel2};
    gui::TRadioButton RReboot{*this, "RReboot", &TntPanel2};
    gui::TRadioButton RLogoff{*this, "RLogoff", &TntPanel2};
    gui::TRadioButton Rhibernation{*this, "Rhibernation", &TntPanel2};
    gui::TRadioButton RLock{*this, "RLock", &TntPanel2};
    gui::TRadioButton RCloseMonitor{*this, "RCloseMonitor", &TntPanel2};
    // Buttons and status.
    gui::TPanel TntPanel3{*this, "TntPanel3", this};
    gui::TButton BStart{*this, "BStart", &TntPanel3};
    gui::TButton BStop{*this, "BStop", &TntPanel3};
    gui::TStatusBar TntStatusBar1{*this, "TntStatusBar1", this};
    gui::TTimer TimerTime{*this, "TimerTime"};
    // Tray presence.
    gui::TPopupMenu TntPopupMenu1{*this, "TntPopupMenu1"};
    gui::TMenuItem NStart{*this, "NStart", &TntPopupMenu1.Items()};
    gui::TMenuItem NStop{*this, "NStop", &TntPopupMenu1.Items()};
    gui::TTrayIcon TrayIcon1{*this, "TrayIcon1"};

    // Task control.
    void BStartClick(gui::TObject* Sender);
    void BStopClick(gui::TObject* Sender);
    void TimerTimeTimer(gui::TObject* Sender);
    void DateTimePicker1Change(gui::TObject* Sender);
    void CBHourChange(gui::TObject* Sender);
    void CBMinuteChange(gui::TObject* Sender);
    void CBCountChange(gui::TObject* Sender);
    void CBUnitChange(gui::TObject* Sender);

    TaskEngine& Task() { return task_; }
    PowerActions& Power() { return power_; }

private:
    void SetInitialState();
    void BindEvents();

    PowerActions power_;
    TaskEngine task_;
};

}  // namespace dormivo
