// One-key commands: the actions at once, after an optional question.
// Both menus' items run these; the main menu's switch decides the question.
#include "power/one_key_commands.h"
#include "shell/main_window.h"

namespace dormivo {

void TFmain::NShutdownKeyClick(TObject*) {
    RunOneKeyCommand(OneKeyCommand::Shutdown, NShowHint, Application(), Power());
}
void TFmain::NReBootKeyClick(TObject*) {
    RunOneKeyCommand(OneKeyCommand::Reboot, NShowHint, Application(), Power());
}
void TFmain::NLogOffKeyClick(TObject*) {
    RunOneKeyCommand(OneKeyCommand::LogOff, NShowHint, Application(), Power());
}
void TFmain::NHibernationKeyClick(TObject*) {
    RunOneKeyCommand(OneKeyCommand::Hibernate, NShowHint, Application(), Power());
}
void TFmain::NLockKeyClick(TObject*) {
    RunOneKeyCommand(OneKeyCommand::Lock, NShowHint, Application(), Power());
}
void TFmain::NCloseMonitorkeyClick(TObject*) {
    RunOneKeyCommand(OneKeyCommand::CloseMonitor, NShowHint, Application(), Power());
}
void TFmain::NSleepKeyClick(TObject*) {
    RunOneKeyCommand(OneKeyCommand::Sleep, NShowHint, Application(), Power());
}

}  // namespace dormivo
