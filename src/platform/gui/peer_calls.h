// The calls each kind of peer must answer: the typed calls of ComponentPeer
// made pure for that kind, so a peer of the kind that leaves one out does
// not build. What a kind never hears stays the quiet default.
#pragma once

#include "platform/gui/peer.h"

namespace dormivo::gui {

// A control: the common state; what only some kinds of control show (a
// radio's check, a box's items) each kind overrides where it shows it.
class ControlPeerCalls : public ComponentPeer {
protected:
    void ApplyBounds() override = 0;
    void ApplyVisible() override = 0;
    void ApplyEnabled() override = 0;
    void ApplyFont() override = 0;
    void TakeFocus() override = 0;

public:
    TExtent NeededExtent() override = 0;
};

class FormPeerCalls : public ComponentPeer {
protected:
    void ApplyCaption() override = 0;
    void ApplyClientSize() override = 0;
    void ApplyFont() override = 0;
    void ApplyTabOrder() override = 0;
    // Visible and WindowState together decide what shows.
    void ApplyVisible() final { ShowOrHide(); }
    void ApplyWindowState() final { ShowOrHide(); }
    virtual void ShowOrHide() = 0;
    void RunModal() override = 0;
    void BringToFront() override = 0;
};

class MenuItemPeerCalls : public ComponentPeer {
protected:
    void ApplyCaption() override = 0;
    void ApplyVisible() override = 0;
    void ApplyEnabled() override = 0;
    // Checked and RadioItem together decide the mark.
    void ApplyChecked() final { ApplyMark(); }
    void ApplyRadioItem() final { ApplyMark(); }
    virtual void ApplyMark() = 0;
};

class PopupMenuPeerCalls : public ComponentPeer {
protected:
    void Popup() override = 0;
};

class TrayIconPeerCalls : public ComponentPeer {
protected:
    void ApplyVisible() override = 0;
    void ApplyHint() override = 0;
    void ShowBalloon() override = 0;
};

// A timer: switched on or off, or a new interval, the pacing starts afresh.
class TimerPeerCalls : public ComponentPeer {
protected:
    void ApplyEnabled() final { Switched(); }
    void ApplyInterval() final { Switched(); }
    virtual void Switched() = 0;
    void TickSoon() override = 0;
};

}  // namespace dormivo::gui
