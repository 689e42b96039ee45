// Tray presence: minimize and close hide the window behind the tray icon with
// a balloon; the icon and "打开" bring it back; the tooltip follows the task.
#include "platform/gui/application.h"
#include "shell/main_window.h"

namespace dormivo {

namespace {
constexpr int kHiddenBalloonTimeout = 500;
}  // namespace

bool TFmain::WMSysCommand(std::uintptr_t CmdType) {
    // The whole value counts: a command with bits in its low four bits is
    // not the plain minimize or close and takes the default path.
    if (CmdType != gui::kScMinimize && CmdType != gui::kScClose) return false;
    Hide();
    const ResourceStrings& texts = Application().Texts();
    TrayIcon1.ShowBalloon(Text(texts, RunningText::HiddenTitle),
                          Text(texts, RunningText::HiddenText), kHiddenBalloonTimeout,
                          gui::TBalloonFlags::bfInfo);
    return true;
}

// A plain click keeps the window's state: started with "-s", it first
// comes up minimized.
void TFmain::TrayIcon1Click(TObject*) { Show(); }

void TFmain::TrayIcon1DblClick(TObject*) { Show(); }

// While a warning stands, "打开" is how the user reaches Stop: the window
// comes up normal and active, as from the warning itself.
void TFmain::NNShowWindowClick(TObject*) {
    if (task_.SnoozePending())
        ShowRestored();
    else
        Show();
}

// The warning balloon offers the window, where Stop is: asked for by name,
// it is shown normal and active, never left minimized.
void TFmain::TrayIcon1BalloonClick(TObject*) { ShowRestored(); }

void TFmain::TrayIcon1BalloonButton(TObject*, int Index) {
    if (Index == static_cast<int>(WarningButton::Open))
        ShowRestored();
    else if (Index == static_cast<int>(WarningButton::Snooze))
        task_.Snooze();
}

void TFmain::NNSnoozeClick(TObject*) { task_.Snooze(); }

void TFmain::TrayIcon1MouseMove(TObject*, int, int) {
    const ResourceStrings& texts = Application().Texts();
    if (NStart.Checked()) TrayIcon1.SetHint(task_.RunningHint());
    if (NStop.Checked()) TrayIcon1.SetHint(Text(texts, RunningText::StoppedHint));
}

}  // namespace dormivo
