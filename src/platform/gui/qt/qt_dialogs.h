// Modal message boxes on QMessageBox. The nested event loop keeps timers
// and the tray running while a box is open.
#pragma once

#include "platform/gui/dialog_service.h"

namespace dormivo::gui::qt {

class QtDialogs : public DialogService {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int OwnerlessMessageBox(const std::string& text, const std::string& caption,
                            unsigned flags) override;
};

}  // namespace dormivo::gui::qt
