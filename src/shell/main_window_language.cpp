// The language command: retranslates every window from a language file.
#include "lang/unicode_language.h"
#include "shell/main_window.h"

namespace dormivo {

void TFmain::NEnglishClick(TObject* Sender) {
    // Language files are looked for only where the window has files to look in.
    const auto* item = dynamic_cast<const TMenuItem*>(Sender);
    if (!item || !storage_) return;
    const std::string name = LanguageNameFromCaption(item->Caption());
    if (!ApplyLanguage(Application(), storage_->Files, name).empty()) CurrentLanguage = name;
}

}  // namespace dormivo
