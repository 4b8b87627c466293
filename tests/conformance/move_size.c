/* Move-only and size-only changes: WM_WINDOWPOSCHANGED carries SWP_NOSIZE or SWP_NOMOVE
 * for what did not change, and DefWindowProcW sends only the WM_MOVE or WM_SIZE that
 * applies. */
#include "conformance.h"

void conf_scenario(void)
{
    HWND main = conf_window("main", 0, WS_POPUP, 10, 20, 100, 80, NULL, NULL);
    conf_step("show without activating");
    SetWindowPos(main, NULL, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    conf_geometry(main);

    conf_position_step("move only", main, 30, 40, 0, 0, SWP_NOSIZE);
    conf_position_step("size only", main, 0, 0, 120, 90, SWP_NOMOVE);
    conf_position_step("both given, only the position differs", main, 50, 60, 120, 90, 0);
    conf_position_step("both given, only the size differs", main, 50, 60, 60, 50, 0);

    conf_step("nothing differs");
    SetWindowPos(main, NULL, 50, 60, 60, 50, SWP_NOZORDER | SWP_NOACTIVATE);

    conf_step("MoveWindow");
    MoveWindow(main, 5, 6, 70, 40, FALSE);
    conf_geometry(main);

    conf_step("destroy");
    DestroyWindow(main);
}
