/* A SetWindowPos from inside WM_WINDOWPOSCHANGED: the nested change runs to its end first,
 * then the outer message's default handling reports the geometry of the outer change. */
#include "conformance.h"

static int nest = 1;

static LRESULT handler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WINDOWPOSCHANGED && nest) {
        nest = 0;
        SetWindowPos(hwnd, NULL, 0, 0, 50, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        conf_geometry(hwnd);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void conf_scenario(void)
{
    HWND main = conf_window("main", 0, WS_POPUP, 10, 20, 100, 80, NULL, handler);
    nest = 0;
    SetWindowPos(main, NULL, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);

    conf_step("move, resized from inside WM_WINDOWPOSCHANGED");
    nest = 1;
    SetWindowPos(main, NULL, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    conf_geometry(main);

    conf_step("move and size, resized from inside WM_WINDOWPOSCHANGED");
    nest = 1;
    SetWindowPos(main, NULL, 5, 6, 120, 90, SWP_NOZORDER | SWP_NOACTIVATE);
    conf_geometry(main);

    DestroyWindow(main);
}
