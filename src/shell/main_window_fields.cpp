// Schedule fields: input rules, focus moves and the mode in three places.
#include "schedule/schedule_fields.h"
#include "schedule/schedule_mode.h"
#include "shell/main_window.h"

namespace dormivo {

// Entering a field selects its mode; a change of mode moves the focus on.
void TFmain::DateTimePicker1Enter(TObject*) { Rtiming.SetChecked(true); }
void TFmain::CBHourEnter(TObject*) { Rtiming.SetChecked(true); }
void TFmain::CBMinuteEnter(TObject*) { Rtiming.SetChecked(true); }
void TFmain::CBCountEnter(TObject*) { Rtimecount.SetChecked(true); }
void TFmain::CBUnitEnter(TObject*) { Rtimecount.SetChecked(true); }

// Enter commits what was typed; the key itself is dropped like every non-digit.
void TFmain::CBHourKeyPress(TObject*, char32_t& Key) {
    if (Key == U'\r') task_.CommitTypedChange(CBHour);
    KeepDigitsOnly(Key);
}
void TFmain::CBMinuteKeyPress(TObject*, char32_t& Key) {
    if (Key == U'\r') task_.CommitTypedChange(CBMinute);
    KeepDigitsOnly(Key);
}
void TFmain::CBCountKeyPress(TObject*, char32_t& Key) {
    if (Key == U'\r') task_.CommitTypedChange(CBCount);
    KeepDigitsOnly(Key);
}
void TFmain::CBUnitKeyPress(TObject*, char32_t& Key) { DropEveryKey(Key); }

void TFmain::CBHourExit(TObject*) { LeaveTypedField(CBHour, kHourRange); }
void TFmain::CBMinuteExit(TObject*) { LeaveTypedField(CBMinute, kMinuteRange); }
void TFmain::CBCountExit(TObject*) { LeaveTypedField(CBCount, kCountRange); }

// Leaving the field commits its typing, after the test had its say: a value
// it empties moves nothing, and a text it reports is not reported twice.
void TFmain::LeaveTypedField(gui::TComboBox& field, const FieldRange& range) {
    const bool typed = task_.TakeTypedChange(field);
    TestOnLeaving(field, range);
    if (typed) task_.RetargetFrom(field);
}

void TFmain::DateTimePicker1CloseUp(TObject*) { FocusWhileShowing(CBHour); }
void TFmain::CBHourCloseUp(TObject*) { FocusWhileShowing(CBMinute); }
void TFmain::CBCountCloseUp(TObject*) { FocusWhileShowing(CBUnit); }

// The hour box's context menu is empty; the request is simply taken.
void TFmain::CBHourContextPopup(TObject*, gui::TPoint, bool& Handled) { Handled = true; }

void TFmain::RtimingClick(TObject*) {
    ModeRadioClick({Rtiming, Ntiming, NNtiming, DateTimePicker1});
}
void TFmain::RtimecountClick(TObject*) {
    ModeRadioClick({Rtimecount, Ntimecount, NNtimecount, CBCount});
}
void TFmain::ModeItemChanged(const TObject* item) {
    const Choice& choice = ChoiceOf(item);
    const bool main = item == &choice.mainItem;
    ModeItemClick(main ? choice.mainItem : choice.trayItem,
                  main ? choice.trayItem : choice.mainItem, choice.radio);
}

void TFmain::NtimingClick(TObject* Sender) { ModeItemChanged(Sender); }
void TFmain::NTimecountClick(TObject* Sender) { ModeItemChanged(Sender); }
void TFmain::NNTimingClick(TObject* Sender) { ModeItemChanged(Sender); }
void TFmain::NNtimecountClick(TObject* Sender) { ModeItemChanged(Sender); }

}  // namespace dormivo
