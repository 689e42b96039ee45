// Native menus built from the model's menus: a menu bar for a main menu, a
// popup menu for each popup menu. Each item is kept in step with the model's
// item: caption, check mark (a bullet for radio items), enabled state, and
// visibility (a hidden item is not in the native menu at all). Choosing an
// item runs the model item's click.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/menus.h"
#include "platform/gui/win32/win32_peer_context.h"

namespace dormivo::gui::win32 {

class MenuPeers {
public:
    explicit MenuPeers(PeerContext& context) : context_(context) {}
    ~MenuPeers();
    MenuPeers(const MenuPeers&) = delete;
    MenuPeers& operator=(const MenuPeers&) = delete;

    // The menu bar of a window; it belongs to the window once set.
    HMENU BuildMenuBar(TMenu& menu, HWND window);
    // Takes the menu bar back from the window before the window goes.
    void ReleaseMenuBar();
    // A popup menu that opens where the model asks (TPopupMenu::Popup).
    void BuildPopup(TPopupMenu& menu);

private:
    class ItemPeer;
    class PopupPeer;
    void AddItems(TMenuItem& parent, HMENU into);

    PeerContext& context_;
    HWND barWindow_ = nullptr;
    HMENU bar_ = nullptr;
    std::vector<HMENU> popups_;
    std::vector<std::unique_ptr<ComponentPeer>> peers_;
};

}  // namespace dormivo::gui::win32
