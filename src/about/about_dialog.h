// The About dialog: the program's icon, its name with the version under it,
// an etched line and a Close button. Created hidden at start and kept for the whole run; only shown
// (modally) and hidden.
#pragma once

#include <optional>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "platform/gui/std_ctrls.h"
#include "platform/gui/text_fit_layout.h"
#include "platform/rtl/resource_strings.h"

namespace dormivo {

class TFAbout : public gui::TForm {
public:
    explicit TFAbout(gui::TApplication& application);

    using TObject = gui::TObject;

    // Top to bottom: icon and name, the version under the name, the line,
    // the Close button at the right.
    gui::TImage Image1{*this, "Image1", this};
    gui::TLabel LName{*this, "LName", this};
    gui::TLabel LVersion{*this, "LVersion", this};
    gui::TBevel Bevel1{*this, "Bevel1", this};
    gui::TButton BtnClose{*this, "BtnClose", this};

    void BtnCloseClick(TObject* Sender);
    // "版本 x.y.z" in the language in force.
    void ShowVersion(const ResourceStrings& texts);
    // Lays the dialog out for the texts it shows now: the design where they
    // fit, else each control as wide as its text needs.
    void FitLayoutToTexts() { textLayout_->Fit(); }

private:
    std::optional<gui::TTextFitLayout> textLayout_;
};

}  // namespace dormivo
