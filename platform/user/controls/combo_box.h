// The "COMBOBOX" control: a list of texts with item data, sorted with CBS_SORT, and the
// selected item shown in its box. The drop-down list itself is not shown.
#pragma once

#include "windows.h"

namespace ce {

inline constexpr const char16_t* comboBoxClassName = u"COMBOBOX";
LRESULT CALLBACK comboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace ce
