// The "STATIC" control: text (SS_LEFT, SS_CENTER, SS_RIGHT) or a bitmap (SS_BITMAP).
#pragma once

#include "windows.h"

namespace ce {

inline constexpr const char16_t* staticClassName = u"STATIC";
LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace ce
