// Task control: the handlers hand over to the task engine.
#include "shell/main_window.h"

namespace dormivo {

// Each handler drops its sender and makes exactly one call on task_, so no task state or rule is
// kept here. The names match on both sides, except that the daily check box reports to
// DailyChange.
void TFmain::BStartClick(TObject*) { task_.BStartClick(); }
void TFmain::BStopClick(TObject*) { task_.BStopClick(); }
void TFmain::TimerTimeTimer(TObject*) { task_.TimerTimeTimer(); }
void TFmain::TimerTypingTimer(TObject*) { task_.TimerTypingTimer(); }
void TFmain::DateTimePicker1Change(TObject*) { task_.DateTimePicker1Change(); }
void TFmain::CBHourChange(TObject*) { task_.CBHourChange(); }
void TFmain::CBMinuteChange(TObject*) { task_.CBMinuteChange(); }
void TFmain::CBCountChange(TObject*) { task_.CBCountChange(); }
void TFmain::CBUnitChange(TObject*) { task_.CBUnitChange(); }
void TFmain::CKDailyClick(TObject*) { task_.DailyChange(); }

}  // namespace dormivo
