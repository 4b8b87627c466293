// The drop-down list of a combo box: a list window below the box, topmost and never
// active, that holds the stylus until an item is tapped (it becomes the selection) or the
// stylus goes down outside it (nothing changes). A list longer than its rows scrolls with a
// scroll bar at its right edge.
#pragma once

#include "windows.h"

namespace ce {

inline constexpr const char16_t* comboListClassName = u"ComboLBox";
LRESULT CALLBACK comboListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the list of `combo` (its items read with CB_GETCOUNT / CB_GETLBTEXT); null when it
// could not be made.
HWND openComboList(HWND combo, HFONT font);
// Closes it without a choice.
void closeComboList(HWND list);

} // namespace ce
