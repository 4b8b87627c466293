/* Edits of the WINDOWPOS record in WM_WINDOWPOSCHANGING: the window takes the edited
 * geometry, and flags added or removed there decide what changes. */
#include "conformance.h"

static int edit;

static LRESULT handler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WINDOWPOSCHANGING) {
        WINDOWPOS* pos = (WINDOWPOS*)lParam;
        switch (edit) {
        case 1: /* a different place and size */
            pos->x = 7;
            pos->y = 8;
            pos->cx = 60;
            pos->cy = 30;
            break;
        case 2: /* refuse the move */ pos->flags |= SWP_NOMOVE; break;
        case 3: /* allow a size the caller excluded */
            pos->flags &= ~(UINT)SWP_NOSIZE;
            pos->cx = 90;
            pos->cy = 70;
            break;
        case 4: /* refuse everything */ pos->flags |= SWP_NOMOVE | SWP_NOSIZE; break;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

static void step(HWND main, const char* name, int which, int x, int y, int cx, int cy, UINT flags)
{
    edit = which;
    conf_position_step(name, main, x, y, cx, cy, flags);
    edit = 0;
}

void conf_scenario(void)
{
    HWND main = conf_window("main", 0, WS_POPUP, 10, 20, 100, 80, NULL, handler);
    SetWindowPos(main, NULL, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);

    step(main, "place and size replaced", 1, 30, 40, 100, 80, 0);
    step(main, "move refused", 2, 50, 60, 110, 90, 0);
    step(main, "size allowed", 3, 1, 2, 0, 0, SWP_NOSIZE);
    step(main, "everything refused", 4, 11, 12, 13, 14, 0);

    DestroyWindow(main);
}
