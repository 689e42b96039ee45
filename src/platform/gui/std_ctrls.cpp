/*
 * Holds the state of the standard controls and decides which changes reach the program's handlers.
 * A change is stored first, then announced with NotifyChanged, and a handler runs last, so it
 * finds the new state in place. In the combo box the two User methods that change text or item run
 * OnChange, while SetText, SetItems and SetItemIndex only notify.
 */
#include "platform/gui/std_ctrls.h"

#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"

namespace dormivo::gui {

void TButton::Click() { RaiseEvent(OnClick); }

void TRadioButton::SetChecked(bool value) {
    if (checked_ == value) return;
    checked_ = value;
    NotifyChanged(Property::Checked);
    if (value && Parent()) {
        // Siblings are cleared in place, so the form hears of the tab sequence once, below, when
        // the group is settled.
        for (TControl* sibling : Parent()->Controls()) {
            auto* radio = dynamic_cast<TRadioButton*>(sibling);
            if (radio && radio != this && radio->checked_) {
                radio->checked_ = false;
                radio->NotifyChanged(Property::Checked);
            }
        }
    }
    // The checked radio is its group's stop in the tab sequence.
    if (TForm* form = ParentForm()) form->TabSequenceChanged();
    if (value) RaiseEvent(OnClick);
}

void TCheckBox::SetChecked(bool value) {
    if (checked_ == value) return;
    checked_ = value;
    NotifyChanged(Property::Checked);
}

void TCheckBox::Click() {
    SetChecked(!checked_);
    RaiseEvent(OnClick);
}

void TComboBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    ++itemsRevision_;
    // With item 4 chosen, a new list of three items resets the index to -1; index 2 would stay,
    // whatever item now stands there. The text is left alone.
    if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
    NotifyChanged(Property::Items);
}

void TComboBox::SetText(const std::string& value) {
    if (text_ == value) return;
    text_ = value;
    NotifyChanged(Property::Text);
}

void TComboBox::SetItemIndex(int value) {
    if (value < -1 || value >= static_cast<int>(items_.size())) value = -1;
    itemIndex_ = value;
    NotifyChanged(Property::ItemIndex);
    SetText(value >= 0 ? items_[value] : std::string());
}

bool TComboBox::KeyPress(char32_t& key) {
    if (OnKeyPress) {
        Application().Dispatch([&] { OnKeyPress(this, key); });
    }
    // The handler drops the character by setting key to 0; otherwise the caller goes on with key
    // as the handler left it.
    return key != 0;
}

bool TComboBox::EditCommand(TEditCommand command) {
    char32_t key = EditCommandCharacter(command);
    // A command that types no character (0) has nothing to filter and passes.
    return key == 0 || KeyPress(key);
}

void TComboBox::UserChangedText(const std::string& value) {
    if (text_ != value) {
        text_ = value;
        NotifyChanged(Property::Text);
    }
    // Set before OnChange, so the handler can ask ChangeTyped about this very change.
    changeTyped_ = true;
    RaiseEvent(OnChange);
}

void TComboBox::UserSelectedItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    itemIndex_ = index;
    NotifyChanged(Property::ItemIndex);
    if (text_ != items_[index]) {
        text_ = items_[index];
        NotifyChanged(Property::Text);
    }
    changeTyped_ = false;
    RaiseEvent(OnChange);
}

void TComboBox::CloseUp() { RaiseEvent(OnCloseUp); }

bool TComboBox::ContextPopup(TPoint mousePos) {
    bool handled = false;
    if (OnContextPopup) {
        Application().Dispatch([&] { OnContextPopup(this, mousePos, handled); });
    }
    return handled;
}

void TComboBox::UserAskedContextMenu(TPoint mousePos, TPoint screenPos) {
    if (ContextPopup(mousePos)) return;
    if (TPopupMenu* menu = PopupMenu()) menu->Popup(screenPos);
}

}  // namespace dormivo::gui
