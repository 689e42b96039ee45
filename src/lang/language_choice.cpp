/*
 * Turns environment variables or a Windows language identifier into locale codes, and picks from
 * such a list the language to start in. StartLanguage maps each code through LanguageOfLocale and
 * stops at the first usable one. An empty result there means the built-in texts.
 */
#include "lang/language_choice.h"

#include <algorithm>

#include "platform/rtl/text.h"

namespace dormivo {

namespace {

// The codeset and modifier are cut off first, so "C.UTF-8" counts as C too.
bool IsCLocale(std::string_view locale) {
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}

std::string Variable(const std::function<const char*(const char*)>& getEnv, const char* name) {
    const char* value = getEnv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    if (IsCLocale(locale)) return std::string(kBuiltInLanguage);
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    for (const LanguageCode& language : kLanguageCodes)
        if (SameText(language.code, code)) return std::string(language.name);
    return {};
}

std::vector<std::string> UserLocales(const std::function<const char*(const char*)>& getEnv) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variable(getEnv, name);
        if (!locale.empty()) break;
    }
    // gettext reads LANGUAGE only when a locale other than C is in force.
    if (locale.empty() || IsCLocale(locale)) return {"C"};
    std::vector<std::string> locales;
    const std::string list = Variable(getEnv, "LANGUAGE");
    // A missing colon counts as one at the end, so the last entry is taken and at then passes
    // size(), which ends the loop. Empty entries are skipped: "de::fr" gives "de" and "fr".
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t colon = std::min(list.find(':', at), list.size());
        if (colon > at) locales.push_back(list.substr(at, colon - at));
        at = colon + 1;
    }
    locales.push_back(locale);
    return locales;
}

// The region bits drop out: 0x0407 and 0x0807 both leave 0x07 and give "de".
std::string LocaleOfWindowsLanguage(unsigned languageId) {
    // The primary language: the low ten bits.
    switch (languageId & 0x3FF) {
        case 0x04:
            return "zh";
        case 0x07:
            return "de";
        case 0x09:
            return "en";
        case 0x0A:
            return "es";
        case 0x0C:
            return "fr";
        case 0x10:
            return "it";
        case 0x11:
            return "ja";
        default:
            return {};
    }
}

std::string StartLanguage(const std::string& savedChoice, const std::vector<std::string>& locales,
                          const std::function<bool(const std::string& name)>& hasFile) {
    // A saved choice is returned without asking hasFile.
    if (!savedChoice.empty()) return savedChoice == kBuiltInLanguage ? std::string() : savedChoice;
    for (const std::string& locale : locales) {
        const std::string name = LanguageOfLocale(locale);
        // The built-in language needs no file, so {"zh_CN", "de"} ends here even when a German
        // file exists.
        if (name == kBuiltInLanguage) return {};
        if (!name.empty() && hasFile(name)) return name;
    }
    return {};
}

}  // namespace dormivo
