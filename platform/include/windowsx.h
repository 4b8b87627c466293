// Message helpers in the manner of the classic windowsx header.
#pragma once

#include "windef.h"
#include "winuser.h"

#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

// Replaces a window's procedure and returns the previous one (null when it failed). The
// returned value may be a token that only CallWindowProcW and SubclassWindow understand.
static inline WNDPROC SubclassWindow(HWND hwnd, WNDPROC lpfn)
{
    return (WNDPROC)(ULONG_PTR)(DWORD)SetWindowLongW(hwnd, GWL_WNDPROC, WndProcToLong(lpfn));
}
