// The two bits the shell adds to WINDOWPOS.flags in WM_WINDOWPOSCHANGED, beyond the SWP_
// values Win32 defines, so a program can tell why its window moved back in the z-order.
#pragma once

#include "windows.h"

namespace ce {

// The window was sent behind the others by SW_MINIMIZE.
constexpr UINT kMinimizedToBackFlag = 0x20000000;
// The window was passed over when the shell brought the Today screen to the front.
constexpr UINT kPushedByTodayFlag = 0x40000000;

} // namespace ce
