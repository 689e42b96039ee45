// Which language the program starts in: the user's locales in gettext's
// order, their language names, the saved choice, and the data folders
// language files are looked for in on Linux.
#include "lang/language_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace dormivo {
namespace {

using Environment = std::map<std::string, std::string>;

std::vector<std::string> LocalesOf(const Environment& environment) {
    return UserLocales([&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

TEST(UserLocales, FollowGettextOrder) {
    struct Case {
        Environment environment;
        std::vector<std::string> locales;
    };
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ja_JP"}}, {"ja_JP"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "it:en"}}, {"it", "en", "de_DE.UTF-8"}},
        // LANGUAGE counts only under a locale other than C.
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "it"}}, {"C"}},
        {{{"LANGUAGE", "it"}}, {"C"}},
        {{}, {"C"}},
        {{{"LANG", ""}, {"LC_ALL", ""}}, {"C"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalesOf(c.environment), c.locales);
}

TEST(LanguageOfLocale, NamesTheLanguagesWeHaveAndTheBuiltInOneForC) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"},
        {"de", "German"},
        {"en_GB", "English"},
        {"fr_CA.UTF-8", "French"},
        {"es_ES@euro", "Spanish"},
        {"it", "Italian"},
        {"ja_JP.eucJP", "Japanese"},
        {"zh_CN.UTF-8", "Chinese"},
        {"zh_TW", "Chinese"},
        {"C", "Chinese"},
        {"POSIX", "Chinese"},
        {"C.UTF-8", "Chinese"},
        {"nl_NL", ""},
        {"", ""},
        {"dex", ""},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(LanguageOfLocale(locale), name) << locale;
}

TEST(StartLanguage, SavedChoiceFirstThenTheFirstLocaleWithAFile) {
    const auto onlyGerman = [](const std::string& name) { return name == "German"; };
    EXPECT_EQ(StartLanguage("", {"de_DE.UTF-8"}, onlyGerman), "German");
    EXPECT_EQ(StartLanguage("", {"it", "de_DE.UTF-8"}, onlyGerman), "German");
    EXPECT_EQ(StartLanguage("Japanese", {"de_DE.UTF-8"}, onlyGerman), "Japanese");
    // Chinese, C or no file: the built-in texts, with no file applied.
    EXPECT_EQ(StartLanguage("Chinese", {"de_DE.UTF-8"}, onlyGerman), "");
    EXPECT_EQ(StartLanguage("", {"zh_CN.UTF-8", "de"}, onlyGerman), "");
    EXPECT_EQ(StartLanguage("", {"C"}, onlyGerman), "");
    EXPECT_EQ(StartLanguage("", {"fr_FR.UTF-8"}, onlyGerman), "");
}

TEST(LocaleOfWindowsLanguage, MapsThePrimaryLanguage) {
    EXPECT_EQ(LocaleOfWindowsLanguage(0x0407), "de");  // German (Germany)
    EXPECT_EQ(LocaleOfWindowsLanguage(0x0C07), "de");  // German (Austria)
    EXPECT_EQ(LocaleOfWindowsLanguage(0x0411), "ja");
    EXPECT_EQ(LocaleOfWindowsLanguage(0x0804), "zh");
    EXPECT_EQ(LocaleOfWindowsLanguage(0x0413), "");  // Dutch
}

}  // namespace
}  // namespace dormivo
