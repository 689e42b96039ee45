// Controls as screen readers should meet them, where Qt's own accessibility
// says something else for our controls:
//  - a radio button whose siblings Qt does not switch off itself (ours: the
//    component model does that) is reported as a check box by Qt; here it
//    is a radio button;
//  - Qt names a drop-down box by its current value on Linux; here it is
//    named as the program names it (by its labels), its value stays its text.
#pragma once

namespace dormivo::gui::qt {

// Installs the accessibility factory once; call with a QApplication.
void InstallAccessibleControls();

}  // namespace dormivo::gui::qt
