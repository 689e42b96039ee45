// The usage text of the help command: a caption and five lines.
#pragma once

#include <string>

#include "platform/rtl/resource_strings.h"

namespace dormivo {

// "Dormivo", an ideographic space and "帮助", or the language's caption.
std::string HelpCaption(const ResourceStrings& texts);
// Five lines joined by CR LF, without a line break after the last.
std::string HelpText(const ResourceStrings& texts);

// The built-in Chinese texts.
const std::string& HelpCaption();
const std::string& HelpText();

}  // namespace dormivo
