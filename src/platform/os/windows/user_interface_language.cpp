/*
 * Widens the 16-bit language identifier Windows returns to plain unsigned.
 */
#include "platform/os/windows/user_interface_language.h"

#include <windows.h>

namespace dormivo::os {

unsigned UserInterfaceLanguage() { return ::GetUserDefaultUILanguage(); }

}  // namespace dormivo::os
