// The main window's controls and both menus, as the user finds them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "shell/main_window.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/recording_power_system.h"

namespace dormivo {
namespace {

using ::testing::ElementsAreArray;

// The word for a control's class in the listing. The casts are tried from top to bottom and the
// first that fits wins, so a class derived from another one here has to be tested before its base.
// A control that fits none becomes "?", which keeps it in the listing, where it fails the
// comparison instead of going unnoticed.
std::string Kind(const gui::TControl& control) {
    if (dynamic_cast<const gui::TPanel*>(&control)) return "panel";
    if (dynamic_cast<const gui::TRadioButton*>(&control)) return "radio";
    if (dynamic_cast<const gui::TCheckBox*>(&control)) return "check";
    if (dynamic_cast<const gui::TLabel*>(&control)) return "label";
    if (dynamic_cast<const gui::TDateTimePicker*>(&control)) return "date";
    if (dynamic_cast<const gui::TComboBox*>(&control)) return "combo";
    if (dynamic_cast<const gui::TBevel*>(&control)) return "bevel";
    if (dynamic_cast<const gui::TButton*>(&control)) return "button";
    if (dynamic_cast<const gui::TStatusBar*>(&control)) return "status";
    return "?";
}

// Adds one line for each control below parent, going depth first: a panel's line comes before
// those of its children, and the next panel follows after them. All levels append to the same
// vector, so the result is a flat list in the order of Controls().
void ListControls(const gui::TWinControl& parent, std::vector<std::string>& out) {
    for (const gui::TControl* control : parent.Controls()) {
        // The prefix is the direct parent alone, not the whole path: the hour box is
        // "TntPanel1/CBHour combo", without "Fmain" in front.
        std::string line = parent.Name() + "/" + control->Name() + " " + Kind(*control);
        // A combo box shows its text even when that is empty, so a box without a choice reads "" 7
        // items. Other controls show a caption only if they have one, which is why the panels'
        // lines end after the kind. A date picker's date is not printed.
        if (auto* box = dynamic_cast<const gui::TComboBox*>(control))
            line += " \"" + box->Text() + "\" " + std::to_string(box->Items().size()) + " items";
        else if (auto* bar = dynamic_cast<const gui::TStatusBar*>(control))
            line += " \"" + bar->SimpleText() + "\"";
        else if (!control->Caption().empty())
            line += " \"" + control->Caption() + "\"";
        // The cast gives null for other controls, so they get no mark. An unchecked button gets
        // none either: a missing "checked" in an expected line is itself a check.
        if (auto* radio = dynamic_cast<const gui::TRadioButton*>(control);
            radio && radio->Checked())
            line += " checked";
        if (auto* check = dynamic_cast<const gui::TCheckBox*>(control); check && check->Checked())
            line += " checked";
        out.push_back(line);
        // Null for a control that is no TWinControl, which ends the descent there; one without
        // children adds no lines.
        if (auto* children = dynamic_cast<const gui::TWinControl*>(control))
            ListControls(*children, out);
    }
}

// The menu counterpart of ListControls, also depth first. The parent's name is passed in
// separately so that the tests can give a menu's root item a label of their own, "bar" or "tray";
// below that, the items' real names are used.
void ListItems(const gui::TMenuItem& parent, const std::string& parentName,
               std::vector<std::string>& out) {
    for (const gui::TMenuItem* item : parent.Items()) {
        // The order of these tests matters: an item with children counts as a submenu whatever its
        // other properties are. The group number is part of the word, as in "radio1", so moving a
        // radio item to another group changes its line.
        std::string kind = !item->Items().empty() ? "submenu"
                           : item->IsSeparator()  ? "separator"
                           : item->RadioItem()    ? "radio" + std::to_string(item->GroupIndex())
                                                  : "command";
        std::string line = parentName + "/" + item->Name() + " " + kind;
        if (!item->IsSeparator()) line += " \"" + item->Caption() + "\"";
        if (item->Checked()) line += " checked";
        // A hidden item is only marked, and its children are still listed without a mark of their
        // own, as below the Language submenu.
        if (!item->Visible()) line += " hidden";
        out.push_back(line);
        ListItems(*item, item->Name(), out);
    }
}

// The form is built directly, without RunDormivo, so the tests see the state that construction
// alone leaves. Each test gets a fresh fixture, so boxes checked in one do not carry over to
// another.
class InventoryTest : public ::testing::Test {
protected:
    test::FakeClock clock{40000.0};
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    test::RecordingPowerSystem power;
    // Must stay last: it is built from the application, clock and power system above, and members
    // are destroyed in reverse order, so the form goes before the objects it was given.
    TFmain form{app, clock, power};
};

// Spot checks of properties that the listings in the other tests do not print, such as sizes,
// fonts, the timer and which menu belongs to which control.
TEST_F(InventoryTest, WindowHasItsFixedLookAndTheTimerIsOff) {
    EXPECT_EQ(form.Name(), "Fmain");
    EXPECT_EQ(form.Caption(), "Dormivo 2009");
    EXPECT_EQ(form.ClientWidth(), 268);
    EXPECT_EQ(form.ClientHeight(), 436);
    EXPECT_EQ(form.BorderStyle(), gui::TFormBorderStyle::bsSingle);
    EXPECT_FALSE(form.MinMaxButtons());
    EXPECT_EQ(form.Position(), gui::TPosition::poDesktopCenter);
    // Compares addresses: it has to be this very menu object, not one with the same items.
    EXPECT_EQ(form.Menu(), &form.TntMainMenu1);
    EXPECT_EQ(form.Font().Name, "Tahoma");
    EXPECT_EQ(form.Font().Height, -11);
    EXPECT_TRUE(form.CBHour.Font().Bold);
    EXPECT_EQ(form.TimerTime.Interval(), 50u);
    EXPECT_FALSE(form.TimerTime.Enabled());
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo");
    EXPECT_TRUE(form.TrayIcon1.Visible());
    EXPECT_EQ(form.TrayIcon1.PopupMenu(), &form.TntPopupMenu1);
    EXPECT_EQ(form.CBHour.PopupMenu(), &form.PopupMenu1);
    // The outer Items() is the menu's root item and the inner one its children. The hour box thus
    // has a menu of its own with nothing in it, distinct from the tray's.
    EXPECT_TRUE(form.PopupMenu1.Items().Items().empty());
    // No unit is chosen yet. The first run through RunDormivo puts this at 0, as the persistence
    // test expects, so the -1 holds only for a form that has just been built.
    EXPECT_EQ(form.CBUnit.ItemIndex(), -1);
    EXPECT_EQ(form.CBUnit.Items().at(2), "秒");
}

// The array is compared line by line and in order, so a control that is added, removed, renamed,
// moved or given another caption or starting state needs its line changed here. The seven days
// start checked although the daily box does not.
TEST_F(InventoryTest, ControlsStandInTheirPanelsInOrder) {
    std::vector<std::string> controls;
    ListControls(form, controls);
    EXPECT_THAT(controls,
                ElementsAreArray({
                    "Fmain/TntPanel1 panel",
                    "TntPanel1/Rtiming radio \"定时关机\" checked",
                    "TntPanel1/LDate label \"日期：\"",
                    "TntPanel1/DateTimePicker1 date",
                    "TntPanel1/Ltime label \"时间：\"",
                    "TntPanel1/CBHour combo \"0\" 24 items",
                    "TntPanel1/LHour label \"点\"",
                    "TntPanel1/CBMinute combo \"0\" 60 items",
                    "TntPanel1/LMinute label \"分\"",
                    "TntPanel1/CKDaily check \"每天\"",
                    "TntPanel1/CKMon check \"一\" checked",
                    "TntPanel1/CKTue check \"二\" checked",
                    "TntPanel1/CKWed check \"三\" checked",
                    "TntPanel1/CKThu check \"四\" checked",
                    "TntPanel1/CKFri check \"五\" checked",
                    "TntPanel1/CKSat check \"六\" checked",
                    "TntPanel1/CKSun check \"日\" checked",
                    "TntPanel1/Rtimecount radio \"计时关机\"",
                    "TntPanel1/CBCount combo \"1\" 60 items",
                    "TntPanel1/Bevel1 bevel",
                    "TntPanel1/CBUnit combo \"\" 7 items",
                    "TntPanel1/Llater label \"后\"",
                    "Fmain/TntPanel2 panel",
                    "TntPanel2/RShutdown radio \"关机\" checked",
                    "TntPanel2/RReboot radio \"重启\"",
                    "TntPanel2/RLogoff radio \"注销\"",
                    "TntPanel2/Rhibernation radio \"休眠\"",
                    "TntPanel2/RLock radio \"锁定/切换用户\"",
                    "TntPanel2/RCloseMonitor radio \"关闭显示器\"",
                    "TntPanel2/RSleep radio \"睡眠\"",
                    "Fmain/TntPanel3 panel",
                    "TntPanel3/BStart button \"开始(&S)\"",
                    "TntPanel3/BStop button \"停止(&O)\"",
                    "Fmain/TntStatusBar1 status \"Dormivo : 一款快速小巧,简单易用的关机软件.\"",
                }));
}

// The radio items of the mode and type submenus are all unchecked here, though the form's own
// Rtiming and RShutdown are checked. The menu's marks are set by the time a first run hands over
// the form, as the persistence test shows.
TEST_F(InventoryTest, MainMenuHasEveryItemInOrder) {
    std::vector<std::string> items;
    // "bar" is only a label for the top level. From there the names chain the lines together:
    // "bar/NItem", then "NItem/N4", then "N4/Ntiming".
    ListItems(form.TntMainMenu1.Items(), "bar", items);
    EXPECT_THAT(items, ElementsAreArray({
                           "bar/NItem submenu \"选项\"",
                           "NItem/N4 submenu \"关机模式\"",
                           "N4/Ntiming radio1 \"定时关机\"",
                           "N4/Ntimecount radio1 \"计时关机\"",
                           "NItem/N8 submenu \"关机类型\"",
                           "N8/NShutdown radio1 \"关机\"",
                           "N8/NReboot radio1 \"重启\"",
                           "N8/NLogOff radio1 \"注销\"",
                           "N8/NHibernation radio1 \"休眠\"",
                           "N8/NLock radio1 \"锁定/切换用户\"",
                           "N8/NcloseMonitor radio1 \"关闭显示器\"",
                           "N8/NSleep radio1 \"睡眠\"",
                           "NItem/N18 separator",
                           "NItem/NAutoRun command \"自动运行\"",
                           "NItem/N5 separator",
                           "NItem/NExit command \"退出\"",
                           "bar/NKeyShutDown submenu \"一键关机\"",
                           "NKeyShutDown/NShutdownKey command \"关机\"",
                           "NKeyShutDown/NReBootKey command \"重启\"",
                           "NKeyShutDown/NLogOffKey command \"注销\"",
                           "NKeyShutDown/NHibernationKey command \"休眠\"",
                           "NKeyShutDown/NLockKey command \"锁定/切换用户\"",
                           "NKeyShutDown/NCloseMonitorkey command \"关闭显示器\"",
                           "NKeyShutDown/NSleepKey command \"睡眠\"",
                           "NKeyShutDown/N7 separator",
                           "NKeyShutDown/NShowHint command \"操作提示\" checked",
                           "bar/Nlanguage submenu \"Language\" hidden",
                           "Nlanguage/NEnglish command \"English(English)\"",
                           "Nlanguage/NDeutsch command \"Deutsch(German)\"",
                           "Nlanguage/NFrench command \"Français(French)\"",
                           "Nlanguage/NSpanish command \"Español(Spanish)\"",
                           "Nlanguage/NItalian command \"Italiano(Italian)\"",
                           "Nlanguage/NJapanese command \"日本語(Japanese)\"",
                           "Nlanguage/NChinese command \"中文(Chinese)\"",
                           "bar/Nhelp submenu \"帮助\"",
                           "Nhelp/NHelps command \"帮助\"",
                           "Nhelp/N20 separator",
                           "Nhelp/NAbout command \"关于\"",
                       }));
}

// The tray menu has its own item objects, so a change to the main menu's list usually needs a
// matching one here. The two differ in places: the languages are radio items here but plain
// commands there, and the snooze item exists only here and starts hidden.
TEST_F(InventoryTest, TrayMenuHasEveryItemInOrder) {
    std::vector<std::string> items;
    ListItems(form.TntPopupMenu1.Items(), "tray", items);
    EXPECT_THAT(items, ElementsAreArray({
                           "tray/NNShowWindow command \"打开\"",
                           "tray/N2 separator",
                           "tray/NStart command \"开始\"",
                           "tray/NStop command \"停止\"",
                           "tray/NNSnooze command \"推迟 10 分钟\" hidden",
                           "tray/N1 separator",
                           "tray/NNitem submenu \"选项\"",
                           "NNitem/N9 submenu \"关机模式\"",
                           "N9/NNtiming radio1 \"定时关机\"",
                           "N9/NNtimecount radio1 \"计时关机\"",
                           "NNitem/N13 submenu \"关机类型\"",
                           "N13/NNShutdown radio1 \"关机\"",
                           "N13/NNreboot radio1 \"重启\"",
                           "N13/NNlogoff radio1 \"注销\"",
                           "N13/NNHibernation radio1 \"休眠\"",
                           "N13/NNLock radio1 \"锁定/切换用户\"",
                           "N13/NNCloseMonitor radio1 \"关闭显示器\"",
                           "N13/NNSleep radio1 \"睡眠\"",
                           "NNitem/N12 separator",
                           "NNitem/NNAutoRun command \"自动运行\"",
                           "tray/NNOneKey submenu \"一键关机\"",
                           "NNOneKey/NNShutdownkey command \"关机\"",
                           "NNOneKey/NNRebootKey command \"重启\"",
                           "NNOneKey/NNLogoffKey command \"注销\"",
                           "NNOneKey/NNHibernationKey command \"休眠\"",
                           "NNOneKey/NNLockKey command \"锁定/切换用户\"",
                           "NNOneKey/NNCloseMonitorKey command \"关闭显示器\"",
                           "NNOneKey/NNSleepKey command \"睡眠\"",
                           "NNOneKey/N22 separator",
                           "NNOneKey/NNShowHint command \"Operation Hints\" checked",
                           "tray/NNLanguage submenu \"Language\" hidden",
                           "NNLanguage/NNEnglish radio2 \"English(English)\" checked",
                           "NNLanguage/NNGerman radio2 \"Deutsch(German)\"",
                           "NNLanguage/NNFrench radio2 \"Français(French)\"",
                           "NNLanguage/NNSpanish radio2 \"Español(Spanish)\"",
                           "NNLanguage/NNItalian radio2 \"Italiano(Italian)\"",
                           "NNLanguage/NNJapanese radio2 \"日本語(Japanese)\"",
                           "NNLanguage/NNChinese radio2 \"中文(Chinese)\"",
                           "tray/NNHelps submenu \"帮助\"",
                           "NNHelps/NNHelp command \"帮助\"",
                           "NNHelps/N10 separator",
                           "NNHelps/NNAbout command \"关于\"",
                           "tray/N3 separator",
                           "tray/NNExit command \"退出\"",
                       }));
}

// The tab order is not the order of the panel listing: Rtiming stands first in its panel but is
// visited after the hour and minute boxes, and CBUnit comes before CBCount. Of each radio group
// only one button is visited.
TEST_F(InventoryTest, TabVisitsTheFieldsInTheirOrderAndOnlyTheCheckedRadios) {
    // Reads the sequence anew at each call, so the later expectations see the effect of the boxes
    // checked in between.
    auto names = [&] {
        std::vector<std::string> out;
        for (const gui::TWinControl* control : form.TabSequence()) out.push_back(control->Name());
        return out;
    };
    // The daily box and its days come after the date.
    const std::vector<std::string> daily = {"CKDaily", "CKMon", "CKTue", "CKWed",
                                            "CKThu",   "CKFri", "CKSat", "CKSun"};
    // Puts the eight daily names between the two parts. The first part is taken by value, so it
    // can be extended in place and returned.
    auto sequence = [&](std::vector<std::string> fields, std::vector<std::string> rest) {
        fields.insert(fields.end(), daily.begin(), daily.end());
        fields.insert(fields.end(), rest.begin(), rest.end());
        return fields;
    };
    EXPECT_THAT(names(), ElementsAreArray(sequence({"CBHour", "CBMinute", "Rtiming", "CBUnit",
                                                    "CBCount", "DateTimePicker1"},
                                                   {"RShutdown", "BStart", "BStop"})));
    // The newly checked radio takes over the place of the one it replaces: Rtimecount comes third
    // as Rtiming did, and RLock stands where RShutdown was.
    form.Rtimecount.SetChecked(true);
    form.RLock.SetChecked(true);
    EXPECT_THAT(names(), ElementsAreArray(sequence({"CBHour", "CBMinute", "Rtimecount", "CBUnit",
                                                    "CBCount", "DateTimePicker1"},
                                                   {"RLock", "BStart", "BStop"})));
    form.RLock.SetChecked(false);  // no action checked: the group's first radio
    // Six fields and eight daily names fill places 0 to 13, so 14 is the place of the action
    // radio. Adding a field or a daily box moves it.
    EXPECT_EQ(names().at(14), "RShutdown");
}

// Checks only that a handler is set, not what it does; no item is clicked. Names are collected
// first, so one failure reports every unbound item of both menus.
TEST_F(InventoryTest, EveryMenuCommandHasAHandler) {
    std::vector<std::string> unbound;
    // A std::function because the lambda calls itself by name; it captures itself by reference and
    // so must not outlive this variable.
    std::function<void(const gui::TMenuItem&)> visit = [&](const gui::TMenuItem& parent) {
        for (const gui::TMenuItem* item : parent.Items()) {
            // Submenu headings and separators need no handler. Hidden items are not exempt: the
            // snooze item and the languages must have one as well.
            if (item->Items().empty() && !item->IsSeparator() && !item->OnClick)
                unbound.push_back(item->Name());
            visit(*item);
        }
    };
    visit(form.TntMainMenu1.Items());
    visit(form.TntPopupMenu1.Items());
    EXPECT_TRUE(unbound.empty()) << ::testing::PrintToString(unbound);
}

}  // namespace
}  // namespace dormivo
