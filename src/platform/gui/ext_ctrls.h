// The timer, the status bar, the date picker, the bevel, the image and the
// tray icon.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/component.h"

namespace dormivo::gui {

class TPopupMenu;

// Fires OnTimer Interval milliseconds after it is switched on, and then
// every Interval milliseconds, or, where the handler says when its next run
// can first make a difference, then. Turning it off and on again restarts
// the interval; the peer keeps the native timer.
class TTimer : public TComponent {
public:
    using TComponent::TComponent;
    TNotifyEvent OnTimer;

    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    // The interval has passed (called by the peer); runs OnTimer while enabled.
    void Fire();

    // Called by OnTimer: nothing can change before ms from now, so the next
    // run may wait until then; kUntilAsked: nothing will change unless told
    // (TickSoon, a change of the clock), so no run is armed at all.
    static constexpr unsigned kUntilAsked = ~0u;
    void SetNextTickIn(unsigned ms) { nextTickIn_ = ms; }
    // For the peer after Fire: how long until the next run.
    unsigned NextTickIn() const { return nextTickIn_; }
    // Something the handler looks at changed: the next run comes within
    // Interval, however far off the handler had put it.
    void TickSoon();

private:
    unsigned interval_ = 1000;
    bool enabled_ = true;
    unsigned nextTickIn_ = 1000;
};

class TStatusBar : public TWinControl {
public:
    TStatusBar(TComponent& owner, std::string name, TWinControl* parent)
        : TWinControl(owner, std::move(name), parent) {
        SetTabStop(false);
    }
    PropertyTable Properties() const override;

    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool value);
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& value);

private:
    bool simplePanel_ = false;
    std::string simpleText_;
};

// A calendar date picker. Only the calendar day of Date matters, so Date
// holds the day number alone.
class TDateTimePicker : public TWinControl {
public:
    using TWinControl::TWinControl;
    PropertyTable Properties() const override;
    TNotifyEvent OnChange;
    TNotifyEvent OnCloseUp;

    double Date() const { return date_; }
    // By code: no OnChange.
    void SetDate(double value);

    // User input reported by the peer.
    void UserChangedDate(double value);
    void CloseUp();

private:
    double date_ = 0;
};

class TBevel : public TControl {
public:
    using TControl::TControl;
    PropertyTable Properties() const override;
};

// A picture. The only picture the program shows is its own icon, which the
// peer draws from the program's resources.
class TImage : public TControl {
public:
    using TControl::TControl;
    PropertyTable Properties() const override;

    bool ShowsApplicationIcon() const { return showsApplicationIcon_; }
    void SetShowsApplicationIcon(bool value);

private:
    bool showsApplicationIcon_ = false;
};

enum class TBalloonFlags { bfNone, bfInfo, bfWarning, bfError };

// The notification-area icon: tooltip, balloon and events.
class TTrayIcon : public TComponent {
public:
    using TComponent::TComponent;
    PropertyTable Properties() const override;

    static constexpr std::size_t kMaxHintBytes = 127;
    static constexpr std::size_t kMaxBalloonTitleBytes = 63;
    static constexpr std::size_t kMaxBalloonHintBytes = 255;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseMoveEvent OnMouseMove;
    // The user clicked the balloon itself.
    TNotifyEvent OnBalloonClick;
    // The user clicked one of the balloon's buttons.
    TBalloonButtonEvent OnBalloonButton;

    bool Visible() const { return visible_; }
    void SetVisible(bool value);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    // What the shell shows: the hint cut to its byte limit at a character boundary.
    std::string ShownHint() const;

    const std::string& BalloonTitle() const { return balloonTitle_; }
    void SetBalloonTitle(const std::string& value) { balloonTitle_ = value; }
    const std::string& BalloonHint() const { return balloonHint_; }
    void SetBalloonHint(const std::string& value) { balloonHint_ = value; }
    int BalloonTimeout() const { return balloonTimeout_; }
    void SetBalloonTimeout(int value) { balloonTimeout_ = value; }
    TBalloonFlags BalloonFlags() const { return balloonFlags_; }
    void SetBalloonFlags(TBalloonFlags value) { balloonFlags_ = value; }
    // Buttons the balloon offers where the desktop shows them (elsewhere a
    // click on the balloon is all there is).
    const std::vector<std::string>& BalloonButtons() const { return balloonButtons_; }
    void SetBalloonButtons(std::vector<std::string> value) { balloonButtons_ = std::move(value); }
    // The balloon's title and text as the shell shows them.
    std::string ShownBalloonTitle() const;
    std::string ShownBalloonHint() const;
    // Shows a balloon with the current title, text, icon and timeout.
    void ShowBalloonHint();
    // Sets all of the balloon at once and shows it: nothing of an earlier
    // one (its buttons, its icon) is carried over.
    void ShowBalloon(const std::string& title, const std::string& text, int timeout,
                     TBalloonFlags flags, std::vector<std::string> buttons = {});

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    // User input reported by the peer.
    void Click();
    void DblClick();
    void MouseMove(int x, int y);
    void BalloonClick();
    void BalloonButton(int index);

private:
    bool visible_ = false;
    std::string hint_;
    std::string balloonTitle_;
    std::string balloonHint_;
    int balloonTimeout_ = 3000;
    TBalloonFlags balloonFlags_ = TBalloonFlags::bfNone;
    std::vector<std::string> balloonButtons_;
    TPopupMenu* popupMenu_ = nullptr;
};

}  // namespace dormivo::gui
