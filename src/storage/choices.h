// The choices of the main window, declared once: the two modes and the seven
// action types. Each shows in three places (a radio button, a main-menu item
// and a tray-menu item), is kept under one settings key, is named by one
// word from outside (the command line, D-Bus) and, for an action type,
// says what is done at the target second and whether it is announced a
// minute ahead. The settings, the task, the action-type step, the menus and
// the control from outside all read this table.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"
#include "platform/os/power_system.h"
#include "storage/settings_keys.h"

namespace dormivo {

// What a choice is, whatever window shows it.
struct ChoiceKind {
    const settings_keys::Key<bool>& key;
    std::string_view word;
    // Another word taken for it from outside, never written back.
    std::string_view synonym = {};
    // An action type's action; a mode has none.
    std::optional<os::PowerAction> action = std::nullopt;
    // Forced when scheduled: nobody may be there to answer a program.
    os::Forcing forced = os::Forcing::Plain;
    // Announced a minute ahead: the actions that end the session or put
    // the machine to sleep.
    bool warned = false;
    // The machine comes back from it to the running program: the status
    // line then says the task was carried out.
    bool resumes = false;
};

namespace choices {
namespace keys = settings_keys;
using enum os::PowerAction;
using enum os::Forcing;

inline constexpr ChoiceKind kTiming{.key = keys::kTiming, .word = "timing"};
inline constexpr ChoiceKind kCount{.key = keys::kTimeCount, .word = "count"};
inline constexpr ChoiceKind kShutdown{
    .key = keys::kShutDown, .word = "shutdown", .action = Shutdown, .warned = true};
inline constexpr ChoiceKind kRestart{
    .key = keys::kReBoot, .word = "restart", .action = Reboot, .warned = true};
inline constexpr ChoiceKind kLogOff{
    .key = keys::kLogOff, .word = "logoff", .action = LogOff, .forced = Forced, .warned = true};
inline constexpr ChoiceKind kHibernate{
    .key = keys::kHibernation, .word = "hibernate", .action = Hibernate, .warned = true};
inline constexpr ChoiceKind kLock{.key = keys::kLock, .word = "lock", .action = Lock};
inline constexpr ChoiceKind kMonitorOff{
    .key = keys::kCloseMonitor, .word = "monitor-off", .action = MonitorOff};
inline constexpr ChoiceKind kSleep{.key = keys::kSleep,
                                   .word = "sleep",
                                   .synonym = "suspend",
                                   .action = Sleep,
                                   .warned = true,
                                   .resumes = true};

// The action types in the order the command line lists their words.
inline constexpr const ChoiceKind* kActionTypes[] = {
    &kShutdown, &kRestart, &kLogOff, &kHibernate, &kLock, &kMonitorOff, &kSleep};
}  // namespace choices

// A choice as one window shows it.
struct Choice {
    const ChoiceKind& kind;
    gui::TRadioButton& radio;
    gui::TMenuItem& mainItem;
    gui::TMenuItem& trayItem;
};

// The window's choices: the modes first, then the action types, in the
// order the settings file is read (a later true action key wins).
using Choices = std::span<const Choice>;

// The choice that shows in place (its radio or either menu item); null for
// any other control.
const Choice* ChoiceShownBy(Choices choices, const void* place);

}  // namespace dormivo
