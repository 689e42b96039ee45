/*
 * Keeps the tree of menu items, their state and the opening of popup menus. Items link themselves
 * into their parent's list when constructed and leave it when destroyed, so that list holds plain
 * pointers and owns nothing. Changes of state are stored first and then reported to the peer.
 */
#include "platform/gui/menus.h"

#include <algorithm>

namespace dormivo::gui {

TMenuItem::TMenuItem(TComponent& owner, std::string name, TMenuItem* parent)
    : TComponent(owner, std::move(name)), parent_(parent) {
    if (parent_) parent_->items_.push_back(this);
}

TMenuItem::~TMenuItem() {
    if (parent_) {
        auto& siblings = parent_->items_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TMenuItem::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    caption_ = value;
    NotifyChanged(Property::Caption);
}

void TMenuItem::SetHint(const std::string& value) {
    if (hint_ == value) return;
    hint_ = value;
    NotifyChanged(Property::Hint);
}

void TMenuItem::SetChecked(bool value) {
    if (checked_ == value) return;
    checked_ = value;
    NotifyChanged(Property::Checked);
    // Un-checking stops here, so a radio group may be left with no item checked.
    if (!value || !radioItem_ || !parent_) return;
    for (TMenuItem* sibling : parent_->items_) {
        if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ &&
            sibling->checked_) {
            // Written directly, with one notification for each item that really loses its mark.
            // With items 1 and 2 in one group and 1 checked, checking 2 reports 2 first and then
            // 1.
            sibling->checked_ = false;
            sibling->NotifyChanged(Property::Checked);
        }
    }
}

void TMenuItem::SetRadioItem(bool value) {
    if (radioItem_ == value) return;
    radioItem_ = value;
    NotifyChanged(Property::RadioItem);
}

void TMenuItem::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    NotifyChanged(Property::Visible);
}

void TMenuItem::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    NotifyChanged(Property::Enabled);
}

void TMenuItem::Click() {
    if (enabled_) RaiseEvent(OnClick);
}

TMenu::TMenu(TComponent& owner, std::string name)
    : TComponent(owner, name), root_(*this, std::string(), nullptr) {}

void TPopupMenu::Popup(TPoint position) {
    const auto& items = Items().Items();
    // none_of is also true for an empty list, so a menu without items stays closed too.
    if (std::none_of(items.begin(), items.end(),
                     [](const TMenuItem* item) { return item->Visible() && !item->IsSeparator(); }))
        return;
    // Stored before the request, so that the peer can read PopupPoint() while it opens the menu.
    popupPoint_ = position;
    NotifyPerform(Action::Popup);
}

}  // namespace dormivo::gui
