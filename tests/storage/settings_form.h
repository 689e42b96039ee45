// The part of the main window the settings are kept in: the schedule and
// action panels with their radio buttons and boxes, and the radio items and
// check items of both menus, with the main window's design-time values.
#pragma once

#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"
#include "storage/settings_file.h"

namespace dormivo::test {

class SettingsForm : public gui::TForm {
public:
    using TMenuItem = gui::TMenuItem;

    explicit SettingsForm(gui::TApplication& application) : gui::TForm(application, "Fmain") {
        CBUnit.SetItems({"分钟", "小时", "秒", "天", "周", "月", "年"});
        CBHour.SetText("0");
        CBMinute.SetText("0");
        CBCount.SetText("1");
        Rtiming.SetChecked(true);
        RShutdown.SetChecked(true);
        for (TMenuItem* item :
             {&Ntiming, &Ntimecount, &NShutdown, &NReboot, &NLogOff, &NHibernation, &NLock,
              &NcloseMonitor, &NNtiming, &NNtimecount, &NNShutdown, &NNreboot, &NNlogoff,
              &NNHibernation, &NNLock, &NNCloseMonitor}) {
            item->SetRadioItem(true);
            item->SetGroupIndex(1);
        }
        NShowHint.SetChecked(true);
        NNShowHint.SetChecked(true);
    }

    gui::TPanel TntPanel1{*this, "TntPanel1", this};
    gui::TRadioButton Rtiming{*this, "Rtiming", &TntPanel1};
    gui::TComboBox CBHour{*this, "CBHour", &TntPanel1};
    gui::TComboBox CBMinute{*this, "CBMinute", &TntPanel1};
    gui::TRadioButton Rtimecount{*this, "Rtimecount", &TntPanel1};
    gui::TComboBox CBCount{*this, "CBCount", &TntPanel1};
    gui::TComboBox CBUnit{*this, "CBUnit", &TntPanel1};
    gui::TPanel TntPanel2{*this, "TntPanel2", this};
    gui::TRadioButton RShutdown{*this, "RShutdown", &TntPanel2};
    gui::TRadioButton RReboot{*this, "RReboot", &TntPanel2};
    gui::TRadioButton RLogoff{*this, "RLogoff", &TntPanel2};
    gui::TRadioButton Rhibernation{*this, "Rhibernation", &TntPanel2};
    gui::TRadioButton RLock{*this, "RLock", &TntPanel2};
    gui::TRadioButton RCloseMonitor{*this, "RCloseMonitor", &TntPanel2};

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
    TMenuItem NAutoRun{*this, "NAutoRun", &NItem};
    TMenuItem NShowHint{*this, "NShowHint", &NItem};

    gui::TPopupMenu TntPopupMenu1{*this, "TntPopupMenu1"};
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
    TMenuItem NNAutoRun{*this, "NNAutoRun", &NNitem};
    TMenuItem NNShowHint{*this, "NNShowHint", &TntPopupMenu1.Items()};

    SettingsControls Controls() {
        return {
            .CBHour = CBHour,
            .CBMinute = CBMinute,
            .CBCount = CBCount,
            .CBUnit = CBUnit,
            .Rtiming = Rtiming,
            .Ntiming = Ntiming,
            .NNtiming = NNtiming,
            .Rtimecount = Rtimecount,
            .Ntimecount = Ntimecount,
            .NNtimecount = NNtimecount,
            .RShutdown = RShutdown,
            .NShutdown = NShutdown,
            .NNShutdown = NNShutdown,
            .RLogoff = RLogoff,
            .NLogOff = NLogOff,
            .NNlogoff = NNlogoff,
            .RReboot = RReboot,
            .NReboot = NReboot,
            .NNreboot = NNreboot,
            .Rhibernation = Rhibernation,
            .NHibernation = NHibernation,
            .NNHibernation = NNHibernation,
            .RLock = RLock,
            .NLock = NLock,
            .NNLock = NNLock,
            .RCloseMonitor = RCloseMonitor,
            .NcloseMonitor = NcloseMonitor,
            .NNCloseMonitor = NNCloseMonitor,
            .NShowHint = NShowHint,
            .NNShowHint = NNShowHint,
        };
    }
};

}  // namespace dormivo::test
