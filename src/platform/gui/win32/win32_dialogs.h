// Message boxes on MessageBoxW, whose own loop keeps the timers and the tray
// icon running while a box is open.
#pragma once

#include "platform/gui/dialog_service.h"
#include "platform/gui/win32/win32_peer_context.h"

namespace dormivo::gui::win32 {

class Win32Dialogs : public DialogService {
public:
    explicit Win32Dialogs(PeerContext& context) : context_(context) {}

    // Owned by the active window of the program (else its hidden
    // application window), which waits while the box is open.
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    // Owned by no window: the program's windows stay usable.
    int OwnerlessMessageBox(const std::string& text, const std::string& caption,
                            unsigned flags) override;

private:
    PeerContext& context_;
};

}  // namespace dormivo::gui::win32
