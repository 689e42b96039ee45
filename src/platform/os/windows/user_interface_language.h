// The language of the user's interface, as Windows has it.
#pragma once

namespace dormivo::os {

// The user's UI language identifier (GetUserDefaultUILanguage).
unsigned UserInterfaceLanguage();

}  // namespace dormivo::os
