/*
 * Translates the property or action a component reports into the matching protected virtual call,
 * and gives both enumerations printable names. A concrete peer overrides just the calls it can
 * answer; the others fall to empty defaults in the base class, so a report that means nothing to a
 * widget does no harm. A new enumerator needs its case in the dispatching switch and in the NameOf
 * for its type.
 */
#include "platform/gui/peer.h"

namespace dormivo::gui {

// No new value is passed along: the override reads it from the component, which must therefore
// have stored it already. The switch has no default, so a compiler that warns about unhandled
// enumerators can point out a missing case.
void ComponentPeer::Changed(Property property) {
    switch (property) {
        case Property::AccessibleName:
            return ApplyAccessibleName();
        case Property::Bounds:
            return ApplyBounds();
        case Property::Caption:
            return ApplyCaption();
        case Property::Checked:
            return ApplyChecked();
        case Property::ClientSize:
            return ApplyClientSize();
        case Property::Date:
            return ApplyDate();
        case Property::Enabled:
            return ApplyEnabled();
        case Property::Font:
            return ApplyFont();
        case Property::Hint:
            return ApplyHint();
        case Property::Interval:
            return ApplyInterval();
        // Both lead to one call, because a selection index has meaning only together with the list
        // it points into; the override applies the two as a pair.
        case Property::ItemIndex:
        case Property::Items:
            return ApplyItems();
        case Property::RadioItem:
            return ApplyRadioItem();
        case Property::ShowsApplicationIcon:
            return ApplyImage();
        case Property::SimplePanel:
            return ApplyStatusPanel();
        case Property::SimpleText:
            return ApplyStatusText();
        case Property::TabSequence:
            return ApplyTabOrder();
        case Property::Text:
            return ApplyText();
        case Property::Visible:
            return ApplyVisible();
        case Property::WindowState:
            return ApplyWindowState();
    }
}

// Returning the void call leaves the switch at once, so no case can run into the next. The calls
// are virtual and mostly named like their action, but SetFocus arrives as TakeFocus,
// ShowBalloonHint as ShowBalloon and ShowModal as RunModal.
void ComponentPeer::Perform(Action action) {
    switch (action) {
        case Action::BringToFront:
            return BringToFront();
        case Action::Popup:
            return Popup();
        case Action::SetFocus:
            return TakeFocus();
        case Action::ShowBalloonHint:
            return ShowBalloon();
        case Action::ShowModal:
            return RunModal();
        case Action::TickSoon:
            return TickSoon();
    }
}

// The views point at string literals, which live as long as the program, so callers may keep them
// without copying.
std::string_view NameOf(Property property) {
    switch (property) {
        case Property::AccessibleName:
            return "AccessibleName";
        case Property::Bounds:
            return "Bounds";
        case Property::Caption:
            return "Caption";
        case Property::Checked:
            return "Checked";
        case Property::ClientSize:
            return "ClientSize";
        case Property::Date:
            return "Date";
        case Property::Enabled:
            return "Enabled";
        case Property::Font:
            return "Font";
        case Property::Hint:
            return "Hint";
        case Property::Interval:
            return "Interval";
        case Property::ItemIndex:
            return "ItemIndex";
        case Property::Items:
            return "Items";
        case Property::RadioItem:
            return "RadioItem";
        case Property::ShowsApplicationIcon:
            return "ShowsApplicationIcon";
        case Property::SimplePanel:
            return "SimplePanel";
        case Property::SimpleText:
            return "SimpleText";
        case Property::TabSequence:
            return "TabSequence";
        case Property::Text:
            return "Text";
        case Property::Visible:
            return "Visible";
        case Property::WindowState:
            return "WindowState";
    }
    // Reached only by a value that is not an enumerator, such as one cast from an integer; it also
    // gives every path a return value.
    return "?";
}

std::string_view NameOf(Action action) {
    switch (action) {
        case Action::BringToFront:
            return "BringToFront";
        case Action::Popup:
            return "Popup";
        case Action::SetFocus:
            return "SetFocus";
        case Action::ShowBalloonHint:
            return "ShowBalloonHint";
        case Action::ShowModal:
            return "ShowModal";
        case Action::TickSoon:
            return "TickSoon";
    }
    return "?";
}

}  // namespace dormivo::gui
