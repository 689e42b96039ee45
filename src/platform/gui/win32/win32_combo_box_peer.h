// The drop-down box: a combo box whose edit part is watched, so that every
// typed character goes through the model's key filter first, and so that
// neither pasting nor the standard edit menu gets past it.
#pragma once

#include "platform/gui/std_ctrls.h"
#include "platform/gui/win32/win32_control_peer.h"

namespace dormivo::gui::win32 {

class ComboBoxPeer : public ControlPeer {
public:
    ComboBoxPeer(PeerContext& context, TComboBox& box, HWND parent);
    bool Command(WORD code) override;

private:
    void ApplyBounds() override;
    void ApplyCaption() override {}
    LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnChar(HWND window, WPARAM wParam, LPARAM lParam);
    LRESULT OnClipboard(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnContextMenu(LPARAM lParam);
    void ApplyItems() override;
    void ApplyText() override;
    // Each item of the list must show whole, in the edit part too.
    std::vector<std::wstring> ShownTexts() const override;
    // The edges, the edit part's margins and the drop-down arrow.
    int PartsAroundText() const override { return 28; }

    TComboBox& box_;
    HWND edit_ = nullptr;
    // Our own updates of the native box, whose notifications are not input.
    int updating_ = 0;
    // The revision of the model's items the list shows.
    unsigned long shownItems_ = 0;
    // A character being handed to the edit part (it pastes on Ctrl+V itself).
    bool forwardingChar_ = false;
    // The first half of a character outside the basic plane.
    wchar_t highSurrogate_ = 0;
};

}  // namespace dormivo::gui::win32
