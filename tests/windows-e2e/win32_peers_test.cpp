// The Win32 peers under Wine: the command line and date conversions, and
// real windows fed the messages the system sends (typed characters, system
// commands, clicks). Tests with windows skip without an X display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/peer_factory.h"
#include "platform/gui/std_ctrls.h"
#include "platform/gui/win32/win32_command_line.h"
#include "platform/gui/win32/win32_control_peers.h"
#include "platform/gui/win32/win32_form_peer.h"
#include "platform/gui/win32/win32_message_loop.h"
#include "platform/gui/win32/win32_peer_context.h"
#include "platform/gui/win32/win32_platform.h"
#include "platform/gui/win32/win32_text.h"
#include "platform/gui/win32/win32_timer_peer.h"
#include "platform/rtl/exceptions.h"

namespace dormivo::gui::win32 {
namespace {

TEST(Win32CommandLine, SplitsAtBlanksWithQuotesGrouping) {
    const struct {
        std::wstring line;
        std::vector<std::wstring> words;
    } cases[] = {
        {L"dormivo.exe -s", {L"dormivo.exe", L"-s"}},
        {L"\"C:\\Program Files\\Dormivo\\dormivo.exe\" -s",
         {L"C:\\Program Files\\Dormivo\\dormivo.exe", L"-s"}},
        {L"d.exe \"a b\"c\td", {L"d.exe", L"a bc", L"d"}},
        {L"d.exe \"\" -s", {L"d.exe", L"-s"}},             // an empty pair between words
        {L"d.exe a\\\"b c\"", {L"d.exe", L"a\\b c"}},      // backslash is plain; open quote runs on
        {L"  d.exe   -S  /s ", {L"d.exe", L"-S", L"/s"}},  // case and form kept as typed
        {L"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words);
}

TEST(Win32Text, DayNumbersAndCalendarDates) {
    const struct {
        double day;
        WORD year, month, dayOfMonth, dayOfWeek;
    } cases[] = {
        {0, 1899, 12, 30, 6},       {2, 1900, 1, 1, 1},       {61, 1900, 3, 1, 4},
        {36585, 2000, 2, 29, 2},    {46371, 2026, 12, 15, 2}, {-109205, 1601, 1, 1, 1},
        {2958465, 9999, 12, 31, 5},
    };
    for (const auto& c : cases) {
        // The time of day is dropped; before day 0 it counts the other way.
        const SYSTEMTIME time = DayToSystemTime(c.day + (c.day < 0 ? -0.75 : 0.75));
        EXPECT_EQ(time.wYear, c.year) << c.day;
        EXPECT_EQ(time.wMonth, c.month) << c.day;
        EXPECT_EQ(time.wDay, c.dayOfMonth) << c.day;
        EXPECT_EQ(time.wDayOfWeek, c.dayOfWeek) << c.day;
        EXPECT_EQ(SystemTimeToDay(time), c.day);
    }
}

TEST(Win32Text, Utf8AndUtf16RoundTrip) {
    const std::string text = "Dormivo仍在运行：\xF0\x9F\x98\x80!";  // with a non-BMP character
    EXPECT_EQ(WideFromUtf8(text), L"Dormivo仍在运行：\U0001F600!");
    EXPECT_EQ(Utf8FromWide(WideFromUtf8(text)), text);
    EXPECT_EQ(WideFromUtf8(""), L"");
}

// Boxes are counted and answered at once; none may open in these tests.
class CountingDialogs : public DialogService {
public:
    int shown = 0;
    std::string lastText;
    int MessageBox(const std::string& text, const std::string&, unsigned) override {
        ++shown;
        lastText = text;
        return IDOK;
    }
};

// A small form with the controls whose native behaviour the model relies on.
class TestForm : public TForm {
public:
    explicit TestForm(TApplication& application) : TForm(application, "TestForm") {
        SetClientSize(200, 120);
        SetBorderStyle(TFormBorderStyle::bsSingle);
        SetMinMaxButtons(false);
        SetMenu(&Menu);
        Box.SetBounds(8, 8, 80, 21);
        Start.SetBounds(100, 8, 80, 25);
        Start.SetCaption("开始(&S)");
        Box.SetItems({"0", "1", "2"});
        First.SetBounds(8, 40, 80, 20);
        Second.SetBounds(8, 64, 80, 20);
        First.SetChecked(true);
        Shown.SetCaption("shown");
        Hidden.SetCaption("hidden");
        Hidden.SetVisible(false);
        Last.SetCaption("last");
        // Created in another order than the Tab key visits them.
        Schedule.SetBounds(0, 90, 200, 30);
        Unit.SetBounds(0, 0, 40, 21);
        Timing.SetBounds(45, 0, 30, 20);
        Count.SetBounds(80, 0, 40, 21);
        Timecount.SetBounds(125, 0, 30, 20);
        Timing.SetChecked(true);
        TWinControl* order[] = {&Timing, &Timecount, &Unit, &Count};
        for (int index = 0; index < 4; ++index) order[index]->SetTabOrder(index);
        Daily.SetBounds(100, 40, 80, 20);
        Daily.SetCaption("每天");
    }
    TComboBox Box{*this, "Box", this};
    TButton Start{*this, "Start", this};
    TRadioButton First{*this, "First", this};
    TRadioButton Second{*this, "Second", this};
    TPanel Schedule{*this, "Schedule", this};
    TComboBox Unit{*this, "Unit", &Schedule};
    TRadioButton Timing{*this, "Timing", &Schedule};
    TComboBox Count{*this, "Count", &Schedule};
    TRadioButton Timecount{*this, "Timecount", &Schedule};
    TCheckBox Daily{*this, "Daily", this};
    TMainMenu Menu{*this, "Menu"};
    TMenuItem Shown{*this, "Shown", &Menu.Items()};
    TMenuItem Hidden{*this, "Hidden", &Menu.Items()};
    TMenuItem Last{*this, "Last", &Menu.Items()};
};

class Win32PeersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Wine creates top-level windows only with a display.
        const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                           nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!probe) GTEST_SKIP() << "no display for windows";
        DestroyWindow(probe);
        platform = std::make_unique<Win32Platform>();  // raises without an application window
        form.SetMainForm(true);
        platform->Attach(form);
        window = reinterpret_cast<HWND>(form.Handle());
    }
    void TearDown() override {
        if (window) platform->Detach(form);
        EXPECT_EQ(dialogs.shown, 0);
    }
    HWND Native(const TComponent& component) { return reinterpret_cast<HWND>(component.Handle()); }

    CountingDialogs dialogs;
    TApplication application{dialogs};
    std::unique_ptr<Win32Platform> platform;
    TestForm form{application};
    HWND window = nullptr;
};

// Keyboard focus goes with the active window, which any program showing a
// window on the same display can take: these run alone (see CMakeLists.txt).
using Win32FocusTest = Win32PeersTest;

TEST_F(Win32PeersTest, AWindowClassRegisteredBeforeIsNoFailure) {
    // The fixture's platform registered the application's class already; a
    // second context of the module finds it there and does not raise.
    EXPECT_NO_THROW(PeerContext{GetModuleHandleW(nullptr)});
}

TEST_F(Win32PeersTest, TypedCharactersPassTheKeyFilterFirst) {
    std::vector<char32_t> seen;
    int changes = 0;
    form.Box.OnKeyPress = [&](TObject*, char32_t& key) {
        seen.push_back(key);
        if (key < U'0' || key > U'9') key = 0;
    };
    form.Box.OnChange = [&](TObject*) { ++changes; };
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(Native(form.Box), &info));
    const HWND edit = info.hwndItem;

    for (wchar_t typed : {L'a', L'7', L'\b', L'-', L'\x16', L'8'})
        SendMessageW(edit, WM_CHAR, typed, 1);
    SendMessageW(edit, WM_PASTE, 0, 0);  // Shift+Insert and the like count as Ctrl+V

    EXPECT_EQ(form.Box.Text(), "78");
    EXPECT_EQ(WindowText(edit), "78");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(seen, (std::vector<char32_t>{U'a', U'7', 8, U'-', 22, U'8', 22}));
}

TEST_F(Win32FocusTest, AccessKeyClicksTheButtonWithoutMovingTheFocus) {
    int clicks = 0;
    form.Start.OnClick = [&](TObject*) { ++clicks; };
    form.Box.SetFocus();
    // Alt+S typed in the box; Alt+X belongs to nothing.
    for (wchar_t key : {L'x', L'S', L's'}) {
        PostMessageW(Native(form.Box), WM_SYSCHAR, key, 1 << 29);
        ASSERT_TRUE(HandleNextMessage(false));
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(form.ActiveControl(), &form.Box);
}

TEST_F(Win32FocusTest, TabVisitsTheModelsTabSequence) {
    // Entering the unit selects counting, whose click moves on to the count.
    form.Unit.OnEnter = [&](TObject*) { form.Timecount.SetChecked(true); };
    form.Timecount.OnClick = [&](TObject*) { form.Count.SetFocus(); };
    form.Show();
    form.Timing.SetFocus();
    ASSERT_EQ(GetFocus(), Native(form.Timing));

    PostMessageW(Native(form.Timing), WM_KEYDOWN, VK_TAB, 1);
    ASSERT_TRUE(HandleNextMessage(false));

    EXPECT_TRUE(form.Timecount.Checked());
    EXPECT_EQ(form.ActiveControl(), &form.Count);
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == Native(form.Count) || IsChild(Native(form.Count), focus));
    // The checked radio button is now its group's only tab stop.
    const auto tabStop = [&](const TControl& control) {
        return (GetWindowLongPtrW(Native(control), GWL_STYLE) & WS_TABSTOP) != 0;
    };
    EXPECT_TRUE(tabStop(form.Timecount));
    EXPECT_FALSE(tabStop(form.Timing));
    EXPECT_FALSE(tabStop(form.Schedule));
}

TEST_F(Win32PeersTest, TextSetByCodeShowsWithoutChangeEvent) {
    int changes = 0;
    form.Box.OnChange = [&](TObject*) { ++changes; };
    form.Box.SetText("12");
    form.Box.SetItemIndex(2);
    EXPECT_EQ(WindowText(Native(form.Box)), "2");
    EXPECT_EQ(changes, 0);
}

TEST_F(Win32PeersTest, ItemsReplacedByCodeShowEvenWithTheSameCount) {
    form.Box.SetItems({"a", "b", "c"});
    ASSERT_EQ(SendMessageW(Native(form.Box), CB_GETCOUNT, 0, 0), 3);
    wchar_t text[8] = {};
    SendMessageW(Native(form.Box), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"a");
}

TEST_F(Win32PeersTest, AModalFormRunsItsLoopUntilHiddenWithTheOtherWindowsDisabled) {
    TForm dialog{application, "Dialog"};
    dialog.SetClientSize(100, 60);
    platform->Attach(dialog);
    form.Show();
    bool mainDisabled = false;
    bool dialogShown = false;
    // The close box, while the loop runs: not taken, so the default
    // processing closes (hides) the form.
    dialog.OnSysCommand = [&](std::uintptr_t) {
        mainDisabled = !IsWindowEnabled(window);
        dialogShown = IsWindowVisible(Native(dialog)) && dialog.Modal();
        return false;
    };
    PostMessageW(Native(dialog), WM_SYSCOMMAND, SC_CLOSE, 0);
    dialog.ShowModal();

    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.Modal());
    EXPECT_FALSE(IsWindowVisible(Native(dialog)));
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_FALSE(application.Terminated());
    platform->Detach(dialog);
}

// The system may stop the process once WM_ENDSESSION returns: the program's
// end-of-run work runs inside it, once, and the message loop then ends as
// usual, with the process still there.
TEST_F(Win32PeersTest, TheEndOfTheSessionRunsTheEndOfRunOnceAndEndsTheLoop) {
    int ended = 0;
    platform->OnEndOfRun = [&] {
        EXPECT_TRUE(application.Terminated());
        ++ended;
    };
    // Sent from inside the loop, as the system sends it.
    platform->Context().Post(
        this, [this] { SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF); });
    platform->Run(application, form);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(application.Terminated());
    // Told again (the application window hears it too): nothing more.
    SendMessageW(platform->Context().ApplicationWindow(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(ended, 1);
    platform->OnEndOfRun = nullptr;
    // The loop's quit message, left for nobody.
    MSG message;
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

TEST_F(Win32PeersTest, SystemCommandsComparedOnTheWholeValue) {
    std::vector<std::uintptr_t> offered;
    form.OnSysCommand = [&](std::uintptr_t command) {
        offered.push_back(command);
        return command == SC_CLOSE;  // taken: nothing else happens
    };
    form.Show();
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(application.Terminated());
    EXPECT_TRUE(IsWindowVisible(window));

    // Not taken: the default processing closes the window, which for the
    // main form ends the program.
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE | 3, 0);
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(offered, (std::vector<std::uintptr_t>{SC_CLOSE, SC_CLOSE | 3}));
}

TEST_F(Win32PeersTest, PlainCloseRequestEndsTheProgram) {
    form.Show();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(application.Terminated());
}

TEST_F(Win32PeersTest, RadioClickGoesThroughTheModelsGroupRule) {
    int clicks = 0;
    form.Second.OnClick = [&](TObject*) { ++clicks; };
    SendMessageW(Native(form.Second), BM_CLICK, 0, 0);
    EXPECT_TRUE(form.Second.Checked());
    EXPECT_FALSE(form.First.Checked());
    EXPECT_EQ(SendMessageW(Native(form.Second), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(Native(form.First), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Only the checked radio is a tab stop.
    EXPECT_TRUE(GetWindowLongPtrW(Native(form.Second), GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongPtrW(Native(form.First), GWL_STYLE) & WS_TABSTOP);
    SendMessageW(Native(form.Second), BM_CLICK, 0, 0);  // already checked
    EXPECT_EQ(clicks, 1);
}

TEST_F(Win32PeersTest, ACheckBoxClickTogglesTheModelAndCodeShowsWithoutHandler) {
    int clicks = 0;
    form.Daily.OnClick = [&](TObject*) { ++clicks; };
    SendMessageW(Native(form.Daily), BM_CLICK, 0, 0);
    EXPECT_TRUE(form.Daily.Checked());
    EXPECT_EQ(SendMessageW(Native(form.Daily), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(Native(form.Daily), BM_CLICK, 0, 0);
    EXPECT_FALSE(form.Daily.Checked());
    EXPECT_EQ(SendMessageW(Native(form.Daily), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    form.Daily.SetChecked(true);
    EXPECT_EQ(SendMessageW(Native(form.Daily), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Win32PeersTest, HiddenMenuItemsAreNotInTheMenu) {
    const HMENU bar = GetMenu(window);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    form.Hidden.SetVisible(true);
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    wchar_t text[16] = {};
    GetMenuStringW(bar, 1, text, 16, MF_BYPOSITION);
    EXPECT_STREQ(text, L"hidden");
    form.Shown.SetVisible(false);
    GetMenuStringW(bar, 0, text, 16, MF_BYPOSITION);
    EXPECT_STREQ(text, L"hidden");
    EXPECT_EQ(GetMenuItemCount(bar), 2);
}

TEST_F(Win32PeersTest, MenuCommandRunsTheItemsClick) {
    int clicks = 0;
    form.Last.OnClick = [&](TObject*) { ++clicks; };
    const UINT id = GetMenuItemID(GetMenu(window), 1);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    EXPECT_EQ(clicks, 1);
}

// A command run inside another handler through a call into the system (as
// the tray menu runs inside Shell_NotifyIconW): its error is shown by the
// error report at the window procedure and unwinds no further, so the
// outer handler goes on.
TEST_F(Win32PeersTest, AnErrorOfANestedCommandIsShownAtTheWindowProcedure) {
    form.Last.OnClick = [](TObject*) { throw Exception("nested failure"); };
    const UINT id = GetMenuItemID(GetMenu(window), 1);
    bool outerWentOn = false;
    application.Dispatch([&] {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        outerWentOn = true;
    });
    EXPECT_TRUE(outerWentOn);
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(dialogs.lastText, "nested failure.");
    dialogs.shown = 0;
}

// Window procedures, the routing of notifications and the message loop find
// their peer by the window: only a peer of the kind they ask for.
TEST_F(Win32PeersTest, AWindowAnswersForItsOwnKindOfPeerOnly) {
    const HWND box = Native(form.Box);
    const HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(OwnerOf<FormPeer>(window), platform->PeerOf(form));
    EXPECT_EQ(OwnerOf<ControlPeer>(window), nullptr);
    EXPECT_EQ(static_cast<ComponentPeer*>(OwnerOf<ControlPeer>(box)), form.Box.Peer());
    EXPECT_EQ(OwnerOf<FormPeer>(box), nullptr);
    EXPECT_EQ(OwnerOf<ControlPeer>(edit), OwnerOf<ControlPeer>(box)) << "a part of the box";
    EXPECT_EQ(OwnerOf<ControlPeer>(GetDesktopWindow()), nullptr);
    EXPECT_EQ(OwnerOf<ControlPeer>(nullptr), nullptr);
}

TEST_F(Win32PeersTest, ClientAreaHasTheModelsSize) {
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right - client.left, 200);
    EXPECT_EQ(client.bottom - client.top, 120);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(style & WS_SYSMENU);
}

// A control of a kind no peer shows.
class TGauge : public TWinControl {
public:
    using TWinControl::TWinControl;
};

TEST_F(Win32PeersTest, AFormWithAControlOfAnUnknownKindIsRefusedAndKeepsNoPeer) {
    TForm other{application, "Other"};
    TButton button{other, "Button1", &other};
    TGauge gauge{other, "Gauge1", &other};
    EXPECT_THROW(platform->Attach(other), EComponentError);
    EXPECT_EQ(platform->PeerOf(other), nullptr);
    EXPECT_EQ(other.Peer(), nullptr);
    EXPECT_EQ(button.Peer(), nullptr);
}

// A child window the system will not make (its parent is no window) is the
// system's error, and the control keeps no peer.
TEST_F(Win32PeersTest, AControlWhoseWindowCannotBeMadeRaisesTheSystemError) {
    TForm other{application, "Other"};
    TButton button{other, "Button1", &other};
    PeerContext context(GetModuleHandleW(nullptr));
    EXPECT_THROW(ButtonPeer(context, button, reinterpret_cast<HWND>(0x7ffe)), EOSError);
    EXPECT_EQ(button.Peer(), nullptr);
}

// Runs the messages of this thread until done() or the time is up.
template <typename Done>
bool PumpUntil(Done done, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    return true;
}

// A timer whose handler puts its next tick a minute off runs at once when
// the clock or the power state changes, or when asked to tick soon.
TEST(Win32TimerPeer, SleepsAsTheHandlerSaysUntilSomethingChanges) {
    const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    if (!probe) GTEST_SKIP() << "no display for windows";
    DestroyWindow(probe);
    CountingDialogs dialogs;
    TApplication application{dialogs};
    TForm form{application, "Form"};
    TTimer timer{form, "Timer"};
    timer.SetInterval(20);
    timer.SetEnabled(false);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        timer.SetNextTickIn(60 * 1000);
    };
    PeerContext context(GetModuleHandleW(nullptr));
    TimerPeer peer(context, timer);
    const HWND window = context.ApplicationWindow();

    timer.SetEnabled(true);
    ASSERT_TRUE(PumpUntil([&] { return ticks == 1; }, 2000));
    EXPECT_FALSE(PumpUntil([&] { return ticks > 1; }, 300));

    SendMessageW(window, WM_TIMECHANGE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return ticks == 2; }, 2000)) << "after WM_TIMECHANGE";
    SendMessageW(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    EXPECT_TRUE(PumpUntil([&] { return ticks == 3; }, 2000)) << "after resume";
    timer.TickSoon();
    EXPECT_TRUE(PumpUntil([&] { return ticks == 4; }, 2000)) << "after TickSoon";
    EXPECT_FALSE(PumpUntil([&] { return ticks > 4; }, 300));

    timer.SetEnabled(false);
    SendMessageW(window, WM_TIMECHANGE, 0, 0);
    EXPECT_FALSE(PumpUntil([&] { return ticks > 4; }, 300)) << "switched off";
}

}  // namespace
}  // namespace dormivo::gui::win32
