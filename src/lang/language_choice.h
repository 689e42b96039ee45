// Which language the program starts in: the one the user chose from a
// Language menu, else the first of the user's interface languages that has
// a language file. Chinese, the C locale, or no file at all keep the
// built-in texts.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dormivo {

struct LanguageCode {
    // The language name: the file name and what the menu captions carry.
    std::string_view name;
    // ISO 639-1, as locales begin.
    std::string_view code;
};

// The language of the built-in texts.
inline constexpr std::string_view kBuiltInLanguage = "Chinese";

inline constexpr std::array<LanguageCode, 7> kLanguageCodes{{
    {"English", "en"},
    {"German", "de"},
    {"French", "fr"},
    {"Spanish", "es"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {kBuiltInLanguage, "zh"},
}};

// The language name of a locale ("de_DE.UTF-8", "de", "ja_JP"); the
// built-in language for "C" and "POSIX"; empty for a language we have no
// name for.
std::string LanguageOfLocale(std::string_view locale);

// The user's interface languages in gettext's order: LANGUAGE (a colon
// list) unless the locale in force (LC_ALL, else LC_MESSAGES, else LANG) is
// unset or "C", then that locale. Reads variables through getEnv, which
// gives null for an unset one.
std::vector<std::string> UserLocales(const std::function<const char*(const char*)>& getEnv);

// A Windows language identifier's locale code ("de"); empty for others.
std::string LocaleOfWindowsLanguage(unsigned languageId);

// The language to start in: the saved choice when there is one, else the
// first user locale whose language hasFile; empty for the built-in texts.
std::string StartLanguage(const std::string& savedChoice, const std::vector<std::string>& locales,
                          const std::function<bool(const std::string& name)>& hasFile);

}  // namespace dormivo
