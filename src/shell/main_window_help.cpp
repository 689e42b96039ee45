// Help text and the About dialog.
#include "about/help_text.h"
#include "platform/gui/application.h"
#include "shell/main_window.h"

namespace dormivo {

// A box without an owner: the window, the tray icon and the countdown go on
// working while it is open, and the command can open further boxes.
void TFmain::NHelpsClick(TObject*) {
    Application().OwnerlessMessageBox(HelpText(Application().Texts()),
                                      HelpCaption(Application().Texts()), gui::MB_OK);
}

void TFmain::NAboutClick(TObject*) {
    if (!FAbout || FAbout->Showing()) return;
    FAbout->ShowModal();
}

}  // namespace dormivo
