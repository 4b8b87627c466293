// Activation, focus, capture and keyboard entry points.
#include "activation.h"
#include "api_support.h"
#include "base/entry_point.h"
#include "input.h"
#include "kernel/kernel.h"
#include "message_router.h"
#include "window.h"

using namespace ce;

namespace {

// Null gives a null handle, so a lookup that finds no window can be returned to the program
// directly.
HWND handleOf(const Window* w)
{
    return w ? w->handle() : nullptr;
}

DWORD currentThreadId(WindowManager& windows)
{
    return windows.kernel().currentThread().id();
}

} // namespace

namespace ce::entry {

HWND WINAPI GetForegroundWindow(void)
{
    WindowManager* windows = WindowManager::current();
    return windows ? handleOf(windows->activation().foreground()) : nullptr;
}

BOOL WINAPI SetForegroundWindow(HWND hWnd)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    // `windows` is an output of the lookup and still null if that fails, so it is used only after
    // this check.
    if (window == nullptr)
        return FALSE;
    return windows->activation().activate(window, WA_ACTIVE) ? TRUE : FALSE;
}

// No active window is stored per thread: the foreground window counts as active for the thread
// that owns it, and a caller on another thread gets null.
HWND WINAPI GetActiveWindow(void)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return nullptr;
    Window* f = windows->activation().foreground();
    return f != nullptr && f->threadId() == currentThreadId(*windows) ? f->handle() : nullptr;
}

HWND WINAPI SetActiveWindow(HWND hWnd)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return nullptr;
    // The old foreground window must be read before activation, which may replace it. If
    // activation is refused, the caller gets null, not this handle.
    HWND previous = handleOf(windows->activation().foreground());
    if (!windows->activation().activate(window, WA_ACTIVE))
        return nullptr;
    return previous;
}

HWND WINAPI GetFocus(void)
{
    WindowManager* windows = WindowManager::current();
    return windows ? handleOf(windows->activation().focusOf(currentThreadId(*windows))) : nullptr;
}

HWND WINAPI SetFocus(HWND hWnd)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return nullptr;
    // A null handle asks for the focus to be taken away, so it is handled before the lookup, where
    // it would end as a failure.
    if (hWnd == nullptr)
        return handleOf(windows->activation().setFocus(nullptr));
    Window* window = windowFromHandle(hWnd);
    // A disabled window is refused before `setFocus` is reached, so the present focus stays as it
    // is.
    if (window == nullptr || !window->enabled())
        return nullptr;
    return handleOf(windows->activation().setFocus(window));
}

// The capture is asked for without a thread, unlike the focus, so each caller gets the same
// answer.
HWND WINAPI GetCapture(void)
{
    WindowManager* windows = WindowManager::current();
    return windows ? handleOf(windows->activation().capture()) : nullptr;
}

HWND WINAPI SetCapture(HWND hWnd)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return nullptr;
    return handleOf(windows->activation().setCapture(window));
}

BOOL WINAPI ReleaseCapture(void)
{
    WindowManager* windows = WindowManager::current();
    return windows && windows->activation().releaseCapture() ? TRUE : FALSE;
}

// `dwExtraInfo` is dropped, and without a window manager the key is ignored.
void WINAPI keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, DWORD_PTR dwExtraInfo)
{
    if (WindowManager* windows = WindowManager::current())
        windows->input().keyEvent(bVk, bScan, dwFlags);
}

SHORT WINAPI GetKeyState(int nVirtKey)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return 0;
    // A window procedure sees the keys of the messages handled so far; outside any
    // procedure (drivers, tests) the keyboard as it is.
    if (windows->router().depth() > 0)
        return windows->input().handledKeyState(nVirtKey);
    return windows->input().keyState(nVirtKey);
}

// The mask keeps the high "down now" bit and drops the toggle bit: 0x8001 becomes 0x8000, which is
// negative as a SHORT, and 0x0001 becomes 0.
SHORT WINAPI GetAsyncKeyState(int vKey)
{
    WindowManager* windows = WindowManager::current();
    return windows ? static_cast<SHORT>(windows->input().keyState(vKey) & 0x8000) : 0;
}

} // namespace ce::entry
