// The "EDIT" control, single and multi-line: typing, caret and selection, one level of
// undo, cut/copy/paste through the device clipboard, EN_CHANGE. Its window text is its
// text.
#pragma once

#include "windows.h"

namespace ce {

inline constexpr const char16_t* editClassName = u"EDIT";
LRESULT CALLBACK editWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace ce
