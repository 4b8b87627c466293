/* Timers: WM_TIMER for each running timer of a window, SetTimer on a running timer
 * restarts it, KillTimer stops it, and a timer of a destroyed window goes with it. */
#include "conformance.h"

static volatile int done;
static int ticks;

static LRESULT handler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        ++ticks;
        if (wParam == 1 && ticks == 2) {
            conf_result("KillTimer 1", KillTimer(hwnd, 1));
            conf_result("KillTimer 1 again", KillTimer(hwnd, 1));
        }
        if (wParam == 2) {
            conf_result("KillTimer 2", KillTimer(hwnd, 2));
            done = 1;
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void conf_scenario(void)
{
    HWND main = conf_window("main", 0, WS_POPUP, 10, 20, 100, 80, NULL, handler);

    conf_step("timer 1 every 50 ms, timer 2 once after 400 ms");
    conf_result("SetTimer 1", (long)SetTimer(main, 1, 50, NULL));
    conf_result("SetTimer 2", (long)SetTimer(main, 2, 400, NULL));
    conf_loop_until(&done);

    conf_step("a timer restarted before it is due");
    done = 0;
    ticks = 0;
    SetTimer(main, 2, 300, NULL);
    SetTimer(main, 3, 100, NULL);
    SetTimer(main, 2, 50, NULL);
    conf_loop_until(&done);
    KillTimer(main, 3);

    conf_step("no window, no timer");
    conf_result("KillTimer of a timer never set", KillTimer(main, 9));
    DestroyWindow(main);
    conf_result("KillTimer after DestroyWindow", KillTimer(main, 3));
}
