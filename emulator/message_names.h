// The names of window messages as a trace prints them: "WM_PAINT", "BM_GETCHECK",
// "WM_USER+1" for a program's own, "0xC123" for a value without a name.
#pragma once

#include <string>

namespace ce::emu {

std::string messageName(unsigned message);

} // namespace ce::emu
