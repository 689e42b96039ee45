// SPDX-License-Identifier: MIT
// The program's version, as the About dialog and --version show it.
#pragma once

#include <string_view>

namespace dormivo {

// The project's version in the build ("x.y.z").
std::string_view ProgramVersion();

}  // namespace dormivo
