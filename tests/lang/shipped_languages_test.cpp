// The language files shipped with the program: each carries every key of
// the inventory (the windows' texts and the running texts), no other key,
// and the same placeholders as the Chinese file, which itself holds every
// built-in text, so that choosing Chinese brings every text back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "about/help_text.h"
#include "lang/language_choice.h"
#include "lang/language_file.h"
#include "lang/language_window_fixture.h"
#include "lang/running_texts.h"
#include "lang/unicode_language.h"

namespace dormivo {
namespace {

using Texts = std::map<std::string, std::string>;

std::string ShippedFile(std::string_view language) {
    const std::string path =
        std::string(DORMIVO_LANGUAGE_DIR) + "/" + std::string(language) + ".ini";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every key = value of the section, as the engine reads them.
Texts KeysOf(const std::string& bytes) {
    Texts keys;
    bool inSection = false;
    std::istringstream lines(LanguageFileText(bytes));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[")) inSection = line == std::string("[") + kLanguageSection + "]";
        const auto equals = line.find('=');
        if (!inSection || line.starts_with(";") || equals == std::string::npos) continue;
        EXPECT_FALSE(keys.contains(line.substr(0, equals))) << "twice: " << line;
        keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// The placeholders and access-key marks a text must keep.
std::multiset<std::string> MarksOf(const std::string& text) {
    std::multiset<std::string> marks;
    static const std::regex placeholder(R"(\{[a-z]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        marks.insert(it->str());
    for (char c : text)
        if (c == '&') marks.insert("&");
    return marks;
}

// The shipped files in the executable's Language folder.
class ShippedLanguagesTest : public test::LanguageWindowFixture {
protected:
    ShippedLanguagesTest() {
        for (const LanguageCode& language : kLanguageCodes)
            files.files[folderB + std::string(language.name) + ".ini"] = ShippedFile(language.name);
    }

    // Every text the windows and the running texts show, by language key.
    // Separators, the language items (whose captions name the files) and
    // the product's name are no texts to translate; the boxes' Text is the
    // user's input.
    Texts ShownTexts() {
        Texts shown;
        for (gui::TForm* form : app.Forms()) {
            shown[form->Name() + ".Caption"] = form->Caption();
            for (gui::TComponent* component : form->Components()) {
                const std::string key = form->Name() + "." + component->Name() + ".";
                if (auto* item = dynamic_cast<gui::TMenuItem*>(component)) {
                    if (!LanguageNameFromCaption(item->Caption()).empty()) continue;
                    shown[key + "Caption"] = item->Caption();
                } else if (auto* bar = dynamic_cast<gui::TStatusBar*>(component)) {
                    shown[key + "SimpleText"] = bar->SimpleText();
                } else if (auto* tray = dynamic_cast<gui::TTrayIcon*>(component)) {
                    shown[key + "Hint"] = tray->Hint();
                } else if (auto* box = dynamic_cast<gui::TComboBox*>(component)) {
                    for (std::size_t i = 0; i < box->Items().size(); ++i)
                        shown[key + "Items" + std::to_string(i)] = box->Items()[i];
                } else if (auto* control = dynamic_cast<gui::TControl*>(component)) {
                    shown[key + "Caption"] = control->Caption();
                }
            }
        }
        for (const ResourceString& text : kRunningTexts)
            shown[std::string(text.key)] = app.Texts().Text(text);
        std::erase_if(shown, [](const auto& entry) {
            return entry.second.empty() || entry.second == "-" ||
                   entry.second.starts_with("Dormivo 2009") || entry.second == "Dormivo";
        });
        return shown;
    }
};

TEST_F(ShippedLanguagesTest, TheChineseFileHoldsEveryBuiltInTextAndNoOtherKey) {
    Texts expected = ShownTexts();
    // The unit list's items and About's version line are running texts, not
    // window keys.
    std::erase_if(expected, [](const auto& entry) {
        return entry.first.find(".Items") != std::string::npos ||
               entry.first == "FAbout.LVersion.Caption";
    });
    EXPECT_EQ(KeysOf(ShippedFile(kBuiltInLanguage)), expected);
}

TEST_F(ShippedLanguagesTest, EveryFileHasTheChineseKeysAndKeepsTheirPlaceholders) {
    const Texts chinese = KeysOf(ShippedFile(kBuiltInLanguage));
    for (const LanguageCode& language : kLanguageCodes) {
        SCOPED_TRACE(std::string(language.name));
        const Texts translated = KeysOf(ShippedFile(language.name));
        for (const auto& [key, value] : chinese) {
            const auto found = translated.find(key);
            if (found == translated.end()) {
                ADD_FAILURE() << "missing key " << key;
                continue;
            }
            EXPECT_FALSE(found->second.empty()) << key;
            EXPECT_EQ(MarksOf(found->second), MarksOf(value)) << key << "=" << found->second;
        }
        for (const auto& entry : translated)
            EXPECT_TRUE(chinese.contains(entry.first)) << "unknown key " << entry.first;
    }
}

TEST_F(ShippedLanguagesTest, EachLanguageFromTheMenuThenChineseBringsEveryTextBack) {
    const Texts original = ShownTexts();
    for (gui::TMenuItem* item : {&Fmain.NNEnglish, &Fmain.NNGerman, &Fmain.NNFrench,
                                 &Fmain.NNSpanish, &Fmain.NNItalian, &Fmain.NNJapanese}) {
        SCOPED_TRACE(item->Caption());
        item->Click();
        EXPECT_NE(Fmain.BStart.Caption(), original.at("Fmain.BStart.Caption"));
        EXPECT_NE(Fmain.CBUnit.Items()[0], original.at("Fmain.CBUnit.Items0"));
        EXPECT_NE(Text(app.Texts(), RunningText::IdleBanner), IdleBanner);
        EXPECT_NE(HelpText(app.Texts()), HelpText());

        Fmain.NNChinese.Click();
        EXPECT_EQ(ShownTexts(), original);
        EXPECT_TRUE(Fmain.NNChinese.Checked());
    }
}

}  // namespace
}  // namespace dormivo
