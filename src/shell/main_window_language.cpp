// The language command: retranslates every window and the running texts
// from a language file, marks the language in the tray menu and keeps the
// choice; at start, the saved choice or the user's language.
#include <vector>

#include "about/about_dialog.h"
#include "lang/language_choice.h"
#include "lang/unicode_language.h"
#include "platform/gui/application.h"
#include "shell/main_window.h"

namespace dormivo {

namespace {

// Each language's item in the main menu and in the tray menu.
struct LanguageItems {
    TFmain::TMenuItem& main;
    TFmain::TMenuItem& tray;
};

}  // namespace

void TFmain::NEnglishClick(TObject* Sender) {
    // Language files are looked for only where the window has files to look in.
    const auto* item = dynamic_cast<const TMenuItem*>(Sender);
    if (!item || !storage_) return;
    const std::string name = LanguageNameFromCaption(item->Caption());
    if (ApplyLanguage(Application(), storage_->Files, name, storage_->LanguageFolders).empty())
        return;
    CurrentLanguage = name;
    ChosenLanguage = name;
    ShowLanguageInForce();
}

void TFmain::ApplyStartLanguage() {
    if (!storage_) return;
    const LanguageItems items[] = {
        {NEnglish, NNEnglish}, {NDeutsch, NNGerman},    {NFrench, NNFrench},  {NSpanish, NNSpanish},
        {NItalian, NNItalian}, {NJapanese, NNJapanese}, {NChinese, NNChinese}};
    const auto hasFile = [this](const std::string& name) {
        return !LanguageFilePaths(Application(), storage_->Files, name, storage_->LanguageFolders)
                    .empty();
    };
    // Only the languages that have a file are offered; with none, the menus
    // stay hidden.
    bool anyFile = false;
    for (const LanguageItems& language : items) {
        const bool offered = hasFile(LanguageNameFromCaption(language.main.Caption()));
        language.main.SetVisible(offered);
        language.tray.SetVisible(offered);
        anyFile = anyFile || offered;
    }
    Nlanguage.SetVisible(anyFile);
    NNLanguage.SetVisible(anyFile);
    if (!anyFile) return;
    const std::string name = StartLanguage(ChosenLanguage, storage_->UserLocales, hasFile);
    if (!name.empty() &&
        !ApplyLanguage(Application(), storage_->Files, name, storage_->LanguageFolders).empty())
        CurrentLanguage = name;
    ShowLanguageInForce();
}

void TFmain::ShowLanguageInForce() {
    const std::string inForce =
        CurrentLanguage.empty() ? std::string(kBuiltInLanguage) : CurrentLanguage;
    for (TMenuItem* item :
         {&NNEnglish, &NNGerman, &NNFrench, &NNSpanish, &NNItalian, &NNJapanese, &NNChinese}) {
        if (LanguageNameFromCaption(item->Caption()) == inForce) item->SetChecked(true);
    }
    // The texts the program set itself follow now, not at the next change.
    const ResourceStrings& texts = Application().Texts();
    // Before any task the status line keeps the window's own text, which the
    // file set; after one it says that none runs (or that it was carried
    // out); while one runs the next tick writes the countdown.
    if (NStop.Checked()) TntStatusBar1.SetSimpleText(Task().IdleText());
    if (task_.WaitingFor()) TntStatusBar1.SetSimpleText(task_.RunningHint());
    if (TimerTime.Enabled()) TimerTime.TickSoon();
    ShowUnitNames();
    if (NStart.Checked()) TrayIcon1.SetHint(task_.RunningHint());
    if (NStop.Checked()) TrayIcon1.SetHint(Text(texts, RunningText::StoppedHint));
    if (!CaptionMark().empty()) SetCaptionMark(Text(texts, RunningText::DryRunMark));
    if (auto* about = dynamic_cast<TFAbout*>(FAbout)) {
        about->ShowVersion(texts);
        about->FitLayoutToTexts();
    }
    FitLayoutToTexts();
}

void TFmain::ShowUnitNames() {
    const ResourceStrings& texts = Application().Texts();
    std::vector<std::string> names;
    for (RunningText unit : kUnitNames) names.push_back(Text(texts, unit));
    if (names == CBUnit.Items()) return;
    // By code, so no change reaches the task; the unit chosen stays.
    const int chosen = CBUnit.ItemIndex();
    CBUnit.SetItems(names);
    CBUnit.SetItemIndex(chosen);
}

}  // namespace dormivo
