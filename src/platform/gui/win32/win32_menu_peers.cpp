/*
 * Mirrors a tree of model menu items in native menus and carries a choice back to the model.
 * AddItems walks the tree and makes an ItemPeer per item, which registers itself as the item's
 * peer; later changes in the model arrive through its Apply calls. Leaf items get a number from
 * PeerContext, and that number leads from a chosen popup entry back to the item. Native entries
 * are addressed by position, so items have to be inserted in the model's order.
 */
#include "platform/gui/win32/win32_menu_peers.h"

#include "platform/gui/peer_calls.h"
#include "platform/gui/win32/win32_text.h"

namespace dormivo::gui::win32 {

// The kind is settled once, in the constructor: separator, submenu or command. A hidden item keeps
// its peer and its submenu but has no native entry; inserted_ records which of the two holds.
class MenuPeers::ItemPeer : public MenuItemPeerCalls {
public:
    ItemPeer(PeerContext& context, TMenuItem& item, HMENU parent, HWND barWindow)
        : context_(context), item_(item), parent_(parent), barWindow_(barWindow) {
        if (item_.IsSeparator()) {
            kind_ = MFT_SEPARATOR;
        } else if (!item_.Items().empty()) {
            submenu_ = CreatePopupMenu();
        } else {
            command_ = context_.AddCommand(item_);
        }
        item_.SetPeer(this);
        if (item_.Visible()) Insert();
    }
    ~ItemPeer() override {
        // Another peer may have taken the item over by now; its link has to stay.
        if (item_.Peer() == this) item_.SetPeer(nullptr);
        if (command_) context_.RemoveCommand(command_);
        // An inserted submenu goes with its parent menu.
        if (submenu_ && !inserted_) DestroyMenu(submenu_);
    }

    HMENU Submenu() const { return submenu_; }

private:
    void ApplyVisible() override {
        if (item_.Visible() && !inserted_)
            Insert();
        else if (!item_.Visible() && inserted_)
            Remove();
    }
    // The native item is described whole: caption, mark and state at once.
    void ApplyCaption() override { Update(); }
    void ApplyMark() override { Update(); }
    void ApplyEnabled() override { Update(); }
    void Update() {
        if (!inserted_) return;
        MENUITEMINFOW info = Describe();
        SetMenuItemInfoW(parent_, Position(), TRUE, &info);
        Redraw();
    }

    // Where the item stands among the items its parent shows.
    UINT Position() const {
        // Counts only the visible siblings ahead of this one: with A shown, B hidden and C shown,
        // C is at 1, not 2. The loop stops before it looks at the item's own visibility, so Remove
        // still finds the entry after the model has hidden it.
        UINT position = 0;
        for (const TMenuItem* sibling : item_.Parent()->Items()) {
            if (sibling == &item_) break;
            if (sibling->Visible()) ++position;
        }
        return position;
    }

    // For an item with a caption the result points into text_, so it holds only until the next
    // call.
    MENUITEMINFOW Describe() {
        text_ = WideFromUtf8(item_.Caption());
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.fType = kind_ | (item_.RadioItem() ? MFT_RADIOCHECK : 0);
        info.fState = (item_.Checked() ? MFS_CHECKED : MFS_UNCHECKED) |
                      (item_.Enabled() ? MFS_ENABLED : MFS_DISABLED);
        info.wID = command_;
        info.hSubMenu = submenu_;
        if (kind_ == MFT_SEPARATOR)
            info.fMask &= ~UINT(MIIM_STRING);
        else
            info.dwTypeData = text_.data();
        return info;
    }

    void Insert() {
        MENUITEMINFOW info = Describe();
        inserted_ = InsertMenuItemW(parent_, Position(), TRUE, &info) != FALSE;
        Redraw();
    }

    void Remove() {
        // RemoveMenu keeps the submenu, so it can come back.
        RemoveMenu(parent_, Position(), MF_BYPOSITION);
        inserted_ = false;
        Redraw();
    }

    void Redraw() const {
        if (barWindow_) DrawMenuBar(barWindow_);
    }

    PeerContext& context_;
    TMenuItem& item_;
    HMENU parent_;
    HWND barWindow_;
    HMENU submenu_ = nullptr;
    UINT command_ = 0;
    UINT kind_ = MFT_STRING;
    bool inserted_ = false;
    std::wstring text_;
};

// Opens the native popup where the model asks. The hidden application
// window owns it, as the tray needs.
class MenuPeers::PopupPeer : public PopupMenuPeerCalls {
public:
    PopupPeer(PeerContext& context, TPopupMenu& menu, HMENU native)
        : context_(context), menu_(menu), native_(native) {
        menu_.SetPeer(this);
    }
    ~PopupPeer() override {
        if (menu_.Peer() == this) menu_.SetPeer(nullptr);
    }

private:
    void Popup() override {
        const HWND owner = context_.ApplicationWindow();
        const TPoint at = menu_.PopupPoint();
        // TPM_RETURNCMD makes the call wait and return the chosen number, or 0 when the menu is
        // dismissed; no WM_COMMAND is sent, so the click is run from here.
        const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
            native_, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.X, at.Y, owner, nullptr));
        // Lets the menu close properly when opened from the tray.
        PostMessageW(owner, WM_NULL, 0, 0);
        if (chosen) context_.RunCommand(chosen);
    }

    PeerContext& context_;
    TPopupMenu& menu_;
    HMENU native_;
};

MenuPeers::~MenuPeers() {
    // Items first (they give back their numbers), then the menus, which
    // take their inserted submenus with them.
    peers_.clear();
    for (HMENU popup : popups_) DestroyMenu(popup);
    if (bar_) DestroyMenu(bar_);
}

// A submenu is filled even when its item is hidden, so showing the item later brings the whole
// subtree with it.
void MenuPeers::AddItems(TMenuItem& parent, HMENU into) {
    for (TMenuItem* item : parent.Items()) {
        auto peer = std::make_unique<ItemPeer>(context_, *item, into, barWindow_);
        const HMENU submenu = peer->Submenu();
        peers_.push_back(std::move(peer));
        if (submenu) AddItems(*item, submenu);
    }
}

HMENU MenuPeers::BuildMenuBar(TMenu& menu, HWND window) {
    barWindow_ = window;
    bar_ = CreateMenu();
    AddItems(menu.Items(), bar_);
    SetMenu(window, bar_);
    return bar_;
}

void MenuPeers::ReleaseMenuBar() {
    // Destroying a window also destroys the menu attached to it, and the destructor destroys bar_
    // itself; detaching leaves the bar a single owner.
    if (barWindow_ && IsWindow(barWindow_)) SetMenu(barWindow_, nullptr);
}

void MenuPeers::BuildPopup(TPopupMenu& menu) {
    const HMENU popup = CreatePopupMenu();
    popups_.push_back(popup);
    const HWND saved = barWindow_;
    // Items copy barWindow_ as they are made; null keeps a popup's items from redrawing the menu
    // bar.
    barWindow_ = nullptr;
    AddItems(menu.Items(), popup);
    barWindow_ = saved;
    peers_.push_back(std::make_unique<PopupPeer>(context_, menu, popup));
}

}  // namespace dormivo::gui::win32
