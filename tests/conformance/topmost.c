/* Z-order bands: inserting after a topmost window makes a window topmost, HWND_NOTOPMOST and
 * HWND_BOTTOM take it out of the band. */
#include "conformance.h"

static HWND make(const char* name, DWORD exStyle, int y)
{
    return conf_window(name, exStyle, WS_POPUP | WS_VISIBLE, 10, y, 100, 40, NULL, NULL);
}

static HWND a, b, t;

/* Places `hwnd` after `after` in the z-order, then prints the order and the topmost flags. */
static void band_step(const char* name, HWND hwnd, HWND after)
{
    if (name != NULL) {
        conf_step(name);
        SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    conf_zorder();
    conf_printf("topmost: a=%d b=%d t=%d", (GetWindowLongW(a, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
                (GetWindowLongW(b, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
                (GetWindowLongW(t, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
}

void conf_scenario(void)
{
    t = make("t", WS_EX_TOPMOST, 10);
    a = make("a", 0, 30);
    b = make("b", 0, 50);
    band_step(NULL, NULL, NULL);
    band_step("a inserted after the topmost t", a, t);
    band_step("b inserted after a, now topmost", b, a);
    band_step("a HWND_NOTOPMOST", a, HWND_NOTOPMOST);
    band_step("b HWND_BOTTOM", b, HWND_BOTTOM);
    band_step("a HWND_TOP stays below the topmost band", a, HWND_TOP);
    band_step("a HWND_NOTOPMOST when it is not topmost", a, HWND_NOTOPMOST);

    DestroyWindow(a);
    DestroyWindow(b);
    DestroyWindow(t);
}
