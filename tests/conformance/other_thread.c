/* SetWindowPos on another thread's window and WM_ACTIVATE across threads: the other thread's
 * window procedure runs for each change before the call returns; activation names no window
 * of another thread. */
#include "conformance.h"

enum { kReady = WM_USER + 40, kEnded = WM_USER + 41, kState = WM_USER + 42 };

static DWORD main_thread;
static HWND other;

static LRESULT other_handler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kState) {
        conf_state();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

static DWORD WINAPI other_thread(LPVOID parameter)
{
    (void)parameter;
    other = conf_window("other", 0, WS_POPUP, 130, 30, 100, 80, NULL, other_handler);
    SetWindowPos(other, NULL, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    PostThreadMessageW(main_thread, kReady, 0, 0);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0)
        DispatchMessageW(&message);
    DestroyWindow(other);
    PostThreadMessageW(main_thread, kEnded, 0, 0);
    return 0;
}

/* Runs the main thread's loop until the other thread posts `message`. */
static void wait_for(UINT awaited)
{
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0 && message.message != awaited)
        DispatchMessageW(&message);
}

/* After an activation across threads: the other thread's lines once it has handled
 * everything sent to it before, then its own view of the state. */
static void other_state(void)
{
    SendMessageW(other, WM_NULL, 0, 0);
    conf_release_thread();
    conf_printf("the other thread's view:");
    SendMessageW(other, kState, 0, 0);
}

void conf_scenario(void)
{
    main_thread = GetCurrentThreadId();
    HWND main = conf_window("main", 0, WS_POPUP | WS_VISIBLE, 10, 30, 100, 80, NULL, NULL);

    conf_step("the other thread makes its window");
    DWORD other_id = 0;
    HANDLE thread = CreateThread(NULL, 0, other_thread, NULL, 0, &other_id);
    wait_for(kReady);
    conf_result("GetWindowThreadProcessId is the new thread",
                GetWindowThreadProcessId(other, NULL) == other_id);

    conf_position_step("moved from this thread", other, 120, 40, 0, 0, SWP_NOSIZE);
    conf_position_step("sized from this thread", other, 0, 0, 90, 70, SWP_NOMOVE);

    conf_step("raised from this thread");
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    conf_zorder();

    conf_step("the other thread's window made foreground");
    conf_hold_thread(other_id);
    SetForegroundWindow(other);
    other_state();
    conf_state();

    conf_step("this thread's window made foreground again");
    conf_hold_thread(other_id);
    SetForegroundWindow(main);
    other_state();
    conf_state();

    conf_step("the other thread ends");
    PostThreadMessageW(other_id, WM_QUIT, 0, 0);
    wait_for(kEnded);
    CloseHandle(thread);
    DestroyWindow(main);
}
