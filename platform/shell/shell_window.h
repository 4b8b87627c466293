// Message handling shared by the shell's window procedures (plain Win32 calls).
#pragma once

#include "windows.h"

namespace ce {

// Answers WM_PAINT: calls paint(dc, paintRect) between BeginPaint and EndPaint, unless
// BeginPaint gives no context.
template <typename PaintFunction> LRESULT paintWindow(HWND hwnd, PaintFunction&& paint)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr)
        paint(dc, ps.rcPaint);
    EndPaint(hwnd, &ps);
    return 0;
}

// Registers a window class of the shell's instance; false when that failed.
bool registerShellClass(HINSTANCE instance, const WCHAR* name, WNDPROC procedure, UINT style = 0);

// The client position a mouse message carries in lParam.
POINT mousePosition(LPARAM lParam);

// Invalidates the whole window and paints it at once.
void repaintNow(HWND hwnd, bool erase);

} // namespace ce
