// The "SysListView32" common control, as a plain white list of text items: items are
// inserted, changed, read back and deleted with the LVM_* messages; one can be selected.
#pragma once

#include "windows.h"

namespace ce {

inline constexpr const char16_t* listViewClassName = u"SysListView32";
LRESULT CALLBACK listViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace ce
