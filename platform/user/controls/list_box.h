// The "LISTBOX" control: a single-selection list of texts with item data (sorted with
// LBS_SORT), chosen with the stylus or the arrow keys, scrolled with the scroll bar it
// draws inside itself (WS_VSCROLL) and telling its parent LBN_SELCHANGE and LBN_DBLCLK (a
// second tap on the same item within the double-tap time) when it has LBS_NOTIFY.
#pragma once

#include "windows.h"

namespace ce {

inline constexpr const char16_t* listBoxClassName = u"LISTBOX";
LRESULT CALLBACK listBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Milliseconds within which a second tap on the same item is a double tap.
inline constexpr DWORD doubleTapTime = 500;

} // namespace ce
