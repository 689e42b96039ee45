// The usage text of the help command: a caption and five lines.
#pragma once

#include <string>

namespace dormivo {

// "Dormivo", an ideographic space and "帮助".
const std::string& HelpCaption();
// Five lines joined by CR LF, without a line break after the last.
const std::string& HelpText();

}  // namespace dormivo
