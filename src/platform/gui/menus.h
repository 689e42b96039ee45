// Menus and menu items.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/component.h"

namespace dormivo::gui {

// A menu item. A radio item set checked by code un-checks the radio items of
// the same GroupIndex under the same parent and runs no handler; a click runs
// OnClick and leaves the check mark to the handler.
class TMenuItem : public TComponent {
public:
    // parent is the item this one is placed under (null for a menu's root).
    TMenuItem(TComponent& owner, std::string name, TMenuItem* parent);
    ~TMenuItem() override;
    PropertyTable Properties() const override;

    TNotifyEvent OnClick;

    TMenuItem* Parent() const { return parent_; }
    // Sub-items in menu order.
    const std::vector<TMenuItem*>& Items() const { return items_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    bool IsSeparator() const { return caption_ == "-"; }

    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value) { groupIndex_ = value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    // The user chose the item.
    void Click();

private:
    TMenuItem* parent_;
    std::vector<TMenuItem*> items_;
    std::string caption_;
    std::string hint_;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
};

// A menu: an invisible root item holding the top-level items.
class TMenu : public TComponent {
public:
    TMenu(TComponent& owner, std::string name);
    TMenuItem& Items() { return root_; }
    const TMenuItem& Items() const { return root_; }

private:
    TMenuItem root_;
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
    // Opens the menu at a screen position (the peer shows it). A menu with
    // no visible item besides separators does not open.
    void Popup(TPoint position);
    TPoint PopupPoint() const { return popupPoint_; }

private:
    TPoint popupPoint_;
};

}  // namespace dormivo::gui
