/*
 * Holds the class registration, mouse position and immediate repaint that the shell's windows
 * share.
 */
#include "shell_window.h"

namespace ce {

bool registerShellClass(HINSTANCE instance, const WCHAR* name, WNDPROC procedure, UINT style)
{
    WNDCLASSW wc = {};
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    return RegisterClassW(&wc) != 0;
}

POINT mousePosition(LPARAM lParam)
{
    // The casts keep the sign: 0xFFFF becomes -1, not 65535.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void repaintNow(HWND hwnd, bool erase)
{
    InvalidateRect(hwnd, nullptr, erase ? TRUE : FALSE);
    UpdateWindow(hwnd);
}

} // namespace ce
