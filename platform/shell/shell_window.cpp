#include "shell_window.h"

namespace ce {

POINT mousePosition(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void repaintNow(HWND hwnd, bool erase)
{
    InvalidateRect(hwnd, nullptr, erase ? TRUE : FALSE);
    UpdateWindow(hwnd);
}

} // namespace ce
