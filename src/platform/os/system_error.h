// Why the system did not do what was asked: its error code, numbered as on
// Windows on every platform ("Code: N" in an error report means the same
// everywhere), and its own text for the failure.
#pragma once

#include <cstdint>
#include <string>

namespace dormivo::os {

struct SystemError {
    std::uint32_t code = 0;
    std::string text;
};

}  // namespace dormivo::os
