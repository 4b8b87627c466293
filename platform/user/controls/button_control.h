// The "BUTTON" control: push and default push buttons, check boxes, radio buttons (with
// WS_GROUP groups), group boxes and owner-drawn buttons.
#pragma once

#include "windows.h"

namespace ce {

inline constexpr const char16_t* buttonClassName = u"BUTTON";
LRESULT CALLBACK buttonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace ce
