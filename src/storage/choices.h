// The choices of the main window, declared once: the two modes and the six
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
    // An action type's action; a mode has none.
    std::optional<os::PowerAction> action = std::nullopt;
    // Forced when scheduled: nobody may be there to answer a program.
    bool forced = false;
    // Announced a minute ahead: the actions that end the session.
    bool warned = false;
};

namespace choices {
namespace keys = settings_keys;
using enum os::PowerAction;

inline constexpr ChoiceKind kTiming{.key = keys::kTiming, .word = "timing"};
inline constexpr ChoiceKind kCount{.key = keys::kTimeCount, .word = "count"};
inline constexpr ChoiceKind kShutdown{
    .key = keys::kShutDown, .word = "shutdown", .action = Shutdown, .warned = true};
inline constexpr ChoiceKind kRestart{
    .key = keys::kReBoot, .word = "restart", .action = Reboot, .warned = true};
inline constexpr ChoiceKind kLogOff{
    .key = keys::kLogOff, .word = "logoff", .action = LogOff, .forced = true, .warned = true};
inline constexpr ChoiceKind kHibernate{
    .key = keys::kHibernation, .word = "hibernate", .action = Hibernate, .warned = true};
inline constexpr ChoiceKind kLock{.key = keys::kLock, .word = "lock", .action = Lock};
inline constexpr ChoiceKind kMonitorOff{
    .key = keys::kCloseMonitor, .word = "monitor-off", .action = MonitorOff};

// The action types in the order the command line lists their words.
inline constexpr const ChoiceKind* kActionTypes[] = {&kShutdown,  &kRestart, &kLogOff,
                                                     &kHibernate, &kLock,    &kMonitorOff};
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
