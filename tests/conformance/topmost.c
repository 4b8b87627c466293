/* Z-order bands: inserting after a topmost window makes a window topmost, HWND_NOTOPMOST and
 * HWND_BOTTOM take it out of the band. */
#include "conformance.h"

static HWND make(const char* name, DWORD exStyle, int y)
{
    return conf_window(name, exStyle, WS_POPUP | WS_VISIBLE, 10, y, 100, 40, NULL, NULL);
}

static void topmost_state(HWND a, HWND b, HWND t)
{
    conf_printf("topmost: a=%d b=%d t=%d", (GetWindowLongW(a, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
                (GetWindowLongW(b, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
                (GetWindowLongW(t, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
}

static void place(HWND hwnd, HWND after)
{
    SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void conf_scenario(void)
{
    HWND t = make("t", WS_EX_TOPMOST, 10);
    HWND a = make("a", 0, 30);
    HWND b = make("b", 0, 50);
    conf_zorder();
    topmost_state(a, b, t);

    conf_step("a inserted after the topmost t");
    place(a, t);
    conf_zorder();
    topmost_state(a, b, t);

    conf_step("b inserted after a, now topmost");
    place(b, a);
    conf_zorder();
    topmost_state(a, b, t);

    conf_step("a HWND_NOTOPMOST");
    place(a, HWND_NOTOPMOST);
    conf_zorder();
    topmost_state(a, b, t);

    conf_step("b HWND_BOTTOM");
    place(b, HWND_BOTTOM);
    conf_zorder();
    topmost_state(a, b, t);

    conf_step("a HWND_TOP stays below the topmost band");
    place(a, HWND_TOP);
    conf_zorder();

    conf_step("a HWND_NOTOPMOST when it is not topmost");
    place(a, HWND_NOTOPMOST);
    conf_zorder();

    DestroyWindow(a);
    DestroyWindow(b);
    DestroyWindow(t);
}
