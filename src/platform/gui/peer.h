// A peer is the native widget that shows a component. The component tells
// its peer what changed; the peer reads the new state back from the component
// and reports user input by calling the component's user-input methods.
#pragma once

#include <cstdint>
#include <string_view>

namespace dormivo::gui {

// A width and height in pixels of the 96-dpi layout.
struct TExtent {
    int Width = 0;
    int Height = 0;
    bool operator==(const TExtent&) const = default;
};

// The published state a component tells its peer about.
enum class Property {
    AccessibleName,
    Bounds,
    Caption,
    Checked,
    ClientSize,
    Date,
    Enabled,
    Font,
    Hint,
    Interval,
    ItemIndex,
    Items,
    RadioItem,
    ShowsApplicationIcon,
    SimplePanel,
    SimpleText,
    TabSequence,
    Text,
    Visible,
    WindowState,
};

// One-off requests without lasting state.
enum class Action {
    BringToFront,
    Popup,
    SetFocus,
    ShowBalloonHint,
    ShowModal,
    TickSoon,
};

// The names, for messages and test records.
std::string_view NameOf(Property property);
std::string_view NameOf(Action action);

// Changed and Perform turn each name into its typed call below, in one
// switch each that the build checks complete; every kind of peer overrides
// the calls it answers (peer_calls.h makes those a kind must answer pure).
class ComponentPeer {
public:
    virtual ~ComponentPeer() = default;
    // A published property changed its value (by code or by user input).
    virtual void Changed(Property property);
    virtual void Perform(Action action);
    // The native window's handle, created on demand; 0 where there is none.
    virtual std::uintptr_t NativeHandle() { return 0; }
    // What a control needs to show its texts whole, measured in the font it
    // shows: the width of its caption (or of its list's widest item) with the
    // parts around it (a radio's mark, a button's edges, a box's arrow), and
    // the height of a line of its text. Zero where the peer cannot tell.
    virtual TExtent NeededExtent() { return {}; }

protected:
    virtual void ApplyAccessibleName() {}
    virtual void ApplyBounds() {}
    virtual void ApplyCaption() {}
    virtual void ApplyChecked() {}
    virtual void ApplyClientSize() {}
    virtual void ApplyDate() {}
    virtual void ApplyEnabled() {}
    virtual void ApplyFont() {}
    virtual void ApplyHint() {}
    virtual void ApplyInterval() {}
    // Items and ItemIndex: the list and its selection together.
    virtual void ApplyItems() {}
    virtual void ApplyRadioItem() {}
    virtual void ApplyImage() {}
    virtual void ApplyStatusPanel() {}
    virtual void ApplyStatusText() {}
    virtual void ApplyTabOrder() {}
    virtual void ApplyText() {}
    virtual void ApplyVisible() {}
    virtual void ApplyWindowState() {}

    virtual void BringToFront() {}
    virtual void Popup() {}
    virtual void TakeFocus() {}
    virtual void ShowBalloon() {}
    virtual void RunModal() {}
    virtual void TickSoon() {}
};

}  // namespace dormivo::gui
