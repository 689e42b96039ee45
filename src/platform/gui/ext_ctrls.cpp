/*
 * Holds the state of the timer, status bar, date picker, image and tray icon, and links it to
 * their peers in both directions. A setter returns early when the value is unchanged, otherwise
 * stores it and then notifies; the store must come first, because the peer reads the new state
 * back from the component. User input arrives the other way, through methods that raise the
 * events.
 */
#include "platform/gui/ext_ctrls.h"

#include <cmath>

#include "platform/gui/application.h"
#include "platform/rtl/utf8.h"

namespace dormivo::gui {

void TTimer::SetInterval(unsigned value) {
    if (interval_ == value) return;
    interval_ = value;
    // A new interval also replaces any wait the handler had asked for with SetNextTickIn.
    nextTickIn_ = value;
    NotifyChanged(Property::Interval);
}

void TTimer::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    NotifyChanged(Property::Enabled);
}

void TTimer::Fire() {
    // Reset before the handler runs, so that a SetNextTickIn made inside OnTimer survives for the
    // peer to read; a handler that asks for nothing gets the plain interval.
    nextTickIn_ = interval_;
    if (enabled_) RaiseEvent(OnTimer);
}

void TTimer::TickSoon() {
    if (enabled_) NotifyPerform(Action::TickSoon);
}

void TStatusBar::SetSimplePanel(bool value) {
    if (simplePanel_ == value) return;
    simplePanel_ = value;
    NotifyChanged(Property::SimplePanel);
}

void TStatusBar::SetSimpleText(const std::string& value) {
    if (simpleText_ == value) return;
    simpleText_ = value;
    NotifyChanged(Property::SimpleText);
}

void TDateTimePicker::SetDate(double value) {
    // Drops the time of day: 45000.75 is stored as 45000, and a later 45000.25 counts as no
    // change.
    const double day = std::trunc(value);
    if (date_ == day) return;
    date_ = day;
    NotifyChanged(Property::Date);
}

void TDateTimePicker::UserChangedDate(double value) {
    // OnChange runs even when the day stayed the same and SetDate returned early.
    SetDate(value);
    RaiseEvent(OnChange);
}

void TDateTimePicker::CloseUp() { RaiseEvent(OnCloseUp); }

void TImage::SetShowsApplicationIcon(bool value) {
    if (showsApplicationIcon_ == value) return;
    showsApplicationIcon_ = value;
    NotifyChanged(Property::ShowsApplicationIcon);
}

void TTrayIcon::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    NotifyChanged(Property::Visible);
}

void TTrayIcon::SetHint(const std::string& value) {
    if (hint_ == value) return;
    hint_ = value;
    NotifyChanged(Property::Hint);
}

std::string TTrayIcon::ShownHint() const { return CutAtCharBoundary(hint_, kMaxHintBytes); }

std::string TTrayIcon::ShownBalloonTitle() const {
    return CutAtCharBoundary(balloonTitle_, kMaxBalloonTitleBytes);
}

std::string TTrayIcon::ShownBalloonHint() const {
    return CutAtCharBoundary(balloonHint_, kMaxBalloonHintBytes);
}

void TTrayIcon::ShowBalloonHint() { NotifyPerform(Action::ShowBalloonHint); }

void TTrayIcon::ShowBalloon(const std::string& title, const std::string& text, int timeout,
                            TBalloonFlags flags, std::vector<std::string> buttons) {
    balloonTitle_ = title;
    balloonHint_ = text;
    balloonTimeout_ = timeout;
    balloonFlags_ = flags;
    balloonButtons_ = std::move(buttons);
    ShowBalloonHint();
}

void TTrayIcon::Click() { RaiseEvent(OnClick); }

void TTrayIcon::DblClick() { RaiseEvent(OnDblClick); }

void TTrayIcon::BalloonClick() { RaiseEvent(OnBalloonClick); }

void TTrayIcon::BalloonButton(int index) {
    // Calling an empty std::function throws, hence the test first. The index is passed on without
    // a range check.
    if (OnBalloonButton) Application().Dispatch([&] { OnBalloonButton(this, index); });
}

void TTrayIcon::MouseMove(int x, int y) {
    if (OnMouseMove) Application().Dispatch([&] { OnMouseMove(this, x, y); });
}

}  // namespace dormivo::gui
