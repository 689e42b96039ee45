// SPDX-License-Identifier: MIT
#include "about/program_version.h"

#ifndef DORMIVO_VERSION
#error "DORMIVO_VERSION is set by the build from the project's version"
#endif

namespace dormivo {

// The view stays valid for the whole run when the macro is a string literal.
std::string_view ProgramVersion() { return DORMIVO_VERSION; }

}  // namespace dormivo
