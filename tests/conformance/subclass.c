/* Subclassing through GWL_WNDPROC: the new procedure sees each message first and passes it
 * on with CallWindowProcW; restoring the old procedure ends that. */
#include "conformance.h"

/* The procedure conf_subclass replaced, kept both for passing messages on and for restoring it. */
static WNDPROC previous;

static LRESULT CALLBACK subclass_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    /* Answered without being passed on, so neither the window's trace line nor the handler's 7
       appears. */
    if (message == WM_USER + 1) {
        conf_printf("subclass: swallowed WM_USER+1");
        return 11;
    }
    if (message == WM_USER + 2 || message == WM_MOVE) {
        conf_printf("subclass: passing %s on", message == WM_MOVE ? "WM_MOVE" : "WM_USER+2");
        /* The traced procedure runs inside this call, so its line falls between the two printed
           here. For WM_USER+2 the handler answers 7 and the sender gets 107. */
        LRESULT result = CallWindowProcW(previous, hwnd, message, wParam, lParam);
        conf_printf("subclass: it answered %ld", (long)result);
        return result + 100;
    }
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

static LRESULT handler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1 || message == WM_USER + 2)
        return 7;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void conf_scenario(void)
{
    HWND main = conf_window("main", 0, WS_POPUP, 10, 20, 100, 80, NULL, handler);

    conf_step("subclassed");
    previous = conf_subclass(main, subclass_proc);
    conf_result("SendMessageW WM_USER+1", (long)SendMessageW(main, WM_USER + 1, 1, 2));
    conf_result("SendMessageW WM_USER+2", (long)SendMessageW(main, WM_USER + 2, 3, 4));
    /* The default handling of WM_WINDOWPOSCHANGED sends WM_MOVE, which also goes through
       subclass_proc. */
    SetWindowPos(main, NULL, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    conf_step("restored");
    WNDPROC mine = conf_subclass(main, previous);
    /* The replaced procedure can still be called by hand and gives 11, though the window no longer
       uses it. */
    conf_result("CallWindowProcW of the procedure replaced",
                (long)CallWindowProcW(mine, main, WM_USER + 1, 1, 2));
    /* The same message now reaches the handler and gives 7 instead of 11. */
    conf_result("SendMessageW WM_USER+1", (long)SendMessageW(main, WM_USER + 1, 1, 2));

    DestroyWindow(main);
}
