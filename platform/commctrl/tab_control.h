// The "SysTabControl32" common control: a strip of tabs, one of them current; a tap on
// another asks the parent (TCN_SELCHANGING) and then reports the change (TCN_SELCHANGE).
#pragma once

#include "windows.h"

namespace ce {

inline constexpr const char16_t* tabControlClassName = u"SysTabControl32";
LRESULT CALLBACK tabControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace ce
