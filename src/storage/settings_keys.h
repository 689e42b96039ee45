// The keys of set.ini, each with the value a load takes when the key is
// missing or does not convert. The load, the save and the checks of the
// file's format all name the keys from here.
#pragma once

namespace dormivo::settings_keys {

template <typename Value>
struct Key {
    const char* name;
    Value defaultValue;
};

inline constexpr const char* kSection = "set";

inline constexpr Key<const char*> kHour{"Hour", "0"};
inline constexpr Key<const char*> kMinute{"Minute", "0"};
inline constexpr Key<const char*> kCount{"Count", "1"};
inline constexpr Key<int> kUnit{"Unit", 0};
inline constexpr Key<bool> kTiming{"Timing", true};
inline constexpr Key<bool> kTimeCount{"TimeCount", false};
inline constexpr Key<bool> kShutDown{"ShutDown", true};
inline constexpr Key<bool> kReBoot{"ReBoot", false};
inline constexpr Key<bool> kLogOff{"LogOff", false};
inline constexpr Key<bool> kHibernation{"Hibernation", false};
inline constexpr Key<bool> kLock{"Lock", false};
inline constexpr Key<bool> kCloseMonitor{"CloseMonitor", false};
// Missing from the files of older versions: read as not chosen.
inline constexpr Key<bool> kSleep{"Sleep", false};
inline constexpr Key<bool> kShowHint{"ShowHint", true};
// The language the user chose from a Language menu; written only once one
// was chosen, so that until then the program follows the system's language.
inline constexpr Key<const char*> kLanguage{"Language", ""};
// The daily task: the window's box and days ("mon-fri"), and the daily
// task that ran when the program ended ("22:30 mon-fri"), taken up at start.
inline constexpr Key<bool> kDaily{"Daily", false};
inline constexpr Key<const char*> kDays{"Days", "mon-sun"};
inline constexpr Key<const char*> kDailyTask{"DailyTask", ""};

// Every key, in the order a save writes them.
inline constexpr const char* kNamesInWriteOrder[] = {
    kHour.name,      kMinute.name,       kCount.name,  kUnit.name,     kTiming.name,
    kTimeCount.name, kShutDown.name,     kReBoot.name, kLogOff.name,   kHibernation.name,
    kLock.name,      kCloseMonitor.name, kSleep.name,  kShowHint.name,
};

}  // namespace dormivo::settings_keys
