// The "msctls_statusbar32" common control: a strip of text along the bottom of its parent
// that puts itself back there whenever it gets WM_SIZE.
#pragma once

#include "windows.h"

namespace ce {

inline constexpr const char16_t* statusBarClassName = u"msctls_statusbar32";
LRESULT CALLBACK statusBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace ce
