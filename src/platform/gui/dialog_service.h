// Modal message boxes, behind an interface so that tests can answer them
// ahead of time and let the timer tick while one is "open".
#pragma once

#include <string>

namespace dormivo::gui {

// Buttons, icons and answers, with the values of the native message box.
enum MessageBoxFlags : unsigned {
    MB_OK = 0x0,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON1 = 0x0,
};

enum MessageBoxResult : int { IDOK = 1, IDYES = 6, IDNO = 7 };

class DialogService {
public:
    virtual ~DialogService() = default;
    // Shows a modal box and returns the button pressed. The platform keeps
    // dispatching timer and other events while the box is open.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
    // A box without an owner window: the program's windows stay usable
    // while it is open and further boxes can open. Returns when the user
    // closes it. Platforms without such boxes show a plain one.
    virtual int OwnerlessMessageBox(const std::string& text, const std::string& caption,
                                    unsigned flags) {
        return MessageBox(text, caption, flags);
    }
};

}  // namespace dormivo::gui
