#include "about/about_dialog.h"

#include <string>

#include "about/program_version.h"
#include "lang/running_texts.h"
#include "platform/gui/application.h"

namespace dormivo {

namespace {
// The name and the version under it; the Close button kept at the right.
std::vector<gui::TTextBlock> TextRows(TFAbout& about) {
    return {{.Rows = {{{&about.LName}}, {{&about.LVersion}}}, .AlignedColumns = 1},
            {.Rows = {{.Controls = {&about.BtnClose}, .FromRight = true}}}};
}
}  // namespace

TFAbout::TFAbout(gui::TApplication& application) : gui::TForm(application, "FAbout") {
    SetCaption("关于");
    SetBorderStyle(gui::TFormBorderStyle::bsDialog);
    SetMinMaxButtons(false);
    SetPosition(gui::TPosition::poDesktopCenter);
    SetClientSize(279, 175);
    SetFont(gui::TFont{});  // Tahoma, 8 points at 96 dpi

    Image1.SetBounds(24, 18, 33, 32);
    Image1.SetShowsApplicationIcon(true);

    LName.SetBounds(64, 24, 116, 16);
    LName.SetCaption("Dormivo 2009");
    // Its own font: a change of the dialog's font leaves the name as it is.
    LName.SetFont(gui::TFont{"Tahoma", -13, true, gui::clBlack});

    // The same version as --version prints.
    LVersion.SetBounds(64, 46, 116, 14);
    ShowVersion(application.Texts());

    // The peers draw a bevel as a horizontal etched line through its middle;
    // 2 pixels high, the line sits where the dialog's top line belongs.
    Bevel1.SetBounds(-3, 121, 279, 2);

    BtnClose.SetBounds(196, 134, 75, 25);
    BtnClose.SetCaption("关闭");
    BtnClose.SetCancel(true);  // Escape closes the dialog
    BtnClose.OnClick = [this](TObject* sender) { BtnCloseClick(sender); };
    textLayout_.emplace(*this, TextRows(*this), std::vector<gui::TControl*>{&Bevel1});
    OnScaledToFit = [this] { FitLayoutToTexts(); };
}

void TFAbout::ShowVersion(const ResourceStrings& texts) {
    LVersion.SetCaption(
        FormatText(Text(texts, RunningText::AboutVersion), {{"version", ProgramVersion()}}));
}

void TFAbout::BtnCloseClick(TObject*) { Close(); }

}  // namespace dormivo
