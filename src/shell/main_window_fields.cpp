// Schedule fields: input rules, focus moves and the mode in three places.
#include "shell/main_window.h"

namespace dormivo {

void TFmain::DateTimePicker1Enter(TObject*) {}
void TFmain::DateTimePicker1CloseUp(TObject*) {}
void TFmain::CBHourEnter(TObject*) {}
void TFmain::CBHourExit(TObject*) {}
void TFmain::CBHourKeyPress(TObject*, char32_t&) {}
void TFmain::CBHourCloseUp(TObject*) {}
void TFmain::CBHourContextPopup(TObject*, gui::TPoint, bool&) {}
void TFmain::CBMinuteEnter(TObject*) {}
void TFmain::CBMinuteExit(TObject*) {}
void TFmain::CBMinuteKeyPress(TObject*, char32_t&) {}
void TFmain::CBCountEnter(TObject*) {}
void TFmain::CBCountExit(TObject*) {}
void TFmain::CBCountKeyPress(TObject*, char32_t&) {}
void TFmain::CBCountCloseUp(TObject*) {}
void TFmain::CBUnitEnter(TObject*) {}
void TFmain::CBUnitKeyPress(TObject*, char32_t&) {}
void TFmain::RtimingClick(TObject*) {}
void TFmain::RtimecountClick(TObject*) {}
void TFmain::NtimingClick(TObject*) {}
void TFmain::NTimecountClick(TObject*) {}
void TFmain::NNTimingClick(TObject*) {}
void TFmain::NNtimecountClick(TObject*) {}

}  // namespace dormivo
