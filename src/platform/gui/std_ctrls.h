// Standard controls: panels, labels, buttons, radio buttons, combo boxes.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/component.h"
#include "platform/gui/edit_commands.h"

namespace dormivo::gui {

// A panel holds controls and is no tab stop itself.
class TPanel : public TWinControl {
public:
    TPanel(TComponent& owner, std::string name, TWinControl* parent)
        : TWinControl(owner, std::move(name), parent) {
        SetTabStop(false);
    }
    PropertyTable Properties() const override;
};

class TLabel : public TControl {
public:
    using TControl::TControl;
    PropertyTable Properties() const override;
};

class TButton : public TWinControl {
public:
    using TWinControl::TWinControl;
    PropertyTable Properties() const override;
    TNotifyEvent OnClick;
    // A click by the user (or the access key): runs OnClick.
    void Click();
    // The Escape key of its form clicks it (a dialog's Close or Cancel).
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }

private:
    bool cancel_ = false;
};

// Setting a radio button checked un-checks the other radio buttons of the
// same parent and then runs its OnClick; setting the value it already has
// does nothing.
class TRadioButton : public TWinControl {
public:
    using TWinControl::TWinControl;
    PropertyTable Properties() const override;
    TNotifyEvent OnClick;

    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    // A click by the user checks the button.
    void Click() { SetChecked(true); }

private:
    bool checked_ = false;
};

// A check box: a click toggles it and then runs OnClick; a change by code
// runs no handler.
class TCheckBox : public TWinControl {
public:
    using TWinControl::TWinControl;
    PropertyTable Properties() const override;
    TNotifyEvent OnClick;

    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    void Click();

private:
    bool checked_ = false;
};

enum class TComboBoxStyle { csDropDown, csDropDownList };

// A drop-down box. Text and the selected item are separate: picking an item
// sets the text, while a typed or assigned text leaves ItemIndex alone.
class TComboBox : public TWinControl {
public:
    using TWinControl::TWinControl;
    PropertyTable Properties() const override;

    TNotifyEvent OnChange;
    TNotifyEvent OnCloseUp;
    TKeyPressEvent OnKeyPress;
    TContextPopupEvent OnContextPopup;

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle value) { style_ = value; }

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    // Counts the changes of Items, so a peer can tell whether its list is
    // still the model's, also after a change that kept the number of items.
    unsigned long ItemsRevision() const { return itemsRevision_; }

    const std::string& Text() const { return text_; }
    // By code: no OnChange.
    void SetText(const std::string& value);

    int ItemIndex() const { return itemIndex_; }
    // By code: the text follows the item (empty for -1); no OnChange.
    void SetItemIndex(int value);

    // Whether the latest OnChange came from typing rather than from a pick
    // from the list.
    bool ChangeTyped() const { return changeTyped_; }

    // User input, reported by the peer.
    // A typed character: OnKeyPress may drop it (returns false) or change it.
    bool KeyPress(char32_t& key);
    // A standard editing command, however asked: it passes OnKeyPress as the
    // character its chord types; false when the handler dropped it.
    bool EditCommand(TEditCommand command);
    // The edit text after the user changed it; runs OnChange.
    void UserChangedText(const std::string& value);
    // The user picked an item from the list; runs OnChange.
    void UserSelectedItem(int index);
    void CloseUp();
    // True when the handler took the request and no context menu should open.
    bool ContextPopup(TPoint mousePos);
    // The user asked for the context menu, at mousePos in the box ({-1, -1}
    // from the keyboard); screenPos is where a menu opens. Unless
    // OnContextPopup takes the request, the box's PopupMenu opens there. A
    // box never shows the platform's standard edit menu.
    void UserAskedContextMenu(TPoint mousePos, TPoint screenPos);

private:
    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    std::vector<std::string> items_;
    unsigned long itemsRevision_ = 0;
    std::string text_;
    int itemIndex_ = -1;
    bool changeTyped_ = false;
};

}  // namespace dormivo::gui
