// The system's text for a Windows error code or HRESULT.
#pragma once

#include <cstdint>
#include <string>

namespace dormivo::os {

// As FormatMessageW words it, in UTF-8; empty for an unknown code.
std::string SystemMessage(std::uint32_t code);

}  // namespace dormivo::os
