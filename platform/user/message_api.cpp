// Message and timer entry points.
#include "api_support.h"
#include "base/entry_point.h"
#include "input.h"
#include "kernel/kernel.h"
#include "legacy_message.h"
#include "message_router.h"
#include "timer_list.h"
#include "window.h"
#include "window_stack.h"

using namespace ce;

namespace {

// The message state of the calling thread; null without a device or a queue.
const ThreadState* callerMessageState()
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return nullptr;
    // findState only looks, so asking for a position or time creates no state for a thread that
    // has none.
    return windows->router().findState(windows->kernel().currentThread().id());
}

// A retrieved message handed to the caller in its view of the screen. The thread keeps the
// message as it was queued, for the dispatch of the caller's copy.
void handToCaller(WindowManager& windows, const MSG& queued, MSG& out)
{
    LegacyScaling scaling = callerScaling(windows);
    out = queuedToLegacy(queued, scaling);
    // Only a scaled copy can lose precision, so only then is the original kept. There is one such
    // pair for each thread, and the next message handed out replaces it, even one that was just
    // peeked at.
    if (scaling.scales()) {
        ThreadState& ts = windows.router().state(windows.kernel().currentThread().id());
        ts.retrieved = queued;
        ts.retrievedSeen = out;
    }
}

// All seven values have to agree, time and position included, so a copy the caller has edited, or
// one from an earlier retrieval, is not mistaken for the stored message.
bool sameMessage(const MSG& a, const MSG& b)
{
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam &&
           a.lParam == b.lParam && a.time == b.time && a.pt.x == b.pt.x && a.pt.y == b.pt.y;
}

// A message from the caller on the screen again: the queued one it was retrieved as, else its
// values multiplied.
MSG fromCaller(WindowManager& windows, const MSG& msg)
{
    LegacyScaling scaling = callerScaling(windows);
    if (!scaling.scales())
        return msg;
    const ThreadState* ts = windows.router().findState(windows.kernel().currentThread().id());
    // Multiplying cannot restore every pixel: at a scale of 2 it yields only even coordinates, so
    // a stylus at x 101 would come back as another value. The stored original avoids that.
    if (ts != nullptr && sameMessage(ts->retrievedSeen, msg))
        return ts->retrieved;
    return queuedToDevice(msg, scaling);
}

} // namespace

namespace ce::entry {

LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        if (WindowManager* windows = WindowManager::current())
            windows->router().broadcastToTopLevel(Msg, wParam, lParam);
        // A broadcast has no single answer, so the windows' results are dropped.
        return 0;
    }
    WindowManager* windows = nullptr;
    // windowFromHandle also sets `windows`, which is used once a window has been found.
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return 0;
    return windows->router().send(*window, Msg, wParam, lParam);
}

BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return FALSE;
    if (hWnd == HWND_BROADCAST) {
        // Posting only queues and runs no window procedure, so the stack can be walked directly,
        // unlike in broadcastToTopLevel.
        for (Window* w : windows->stack().frontToBack())
            windows->router().post(*w, Msg, wParam, lParam);
        return TRUE;
    }
    // Without a window the message goes to the calling thread's own queue, with a null hwnd.
    if (hWnd == nullptr) {
        windows->router().postToThread(windows->kernel().currentThread().id(), Msg, wParam, lParam);
        return TRUE;
    }
    Window* window = windowFromHandle(hWnd);
    if (window == nullptr)
        return FALSE;
    windows->router().post(*window, Msg, wParam, lParam);
    return TRUE;
}

BOOL WINAPI PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    WindowManager* windows = WindowManager::current();
    // The thread is checked here because postToThread does not check it.
    if (windows == nullptr || windows->kernel().findThread(idThread) == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    windows->router().postToThread(idThread, Msg, wParam, lParam);
    return TRUE;
}

void WINAPI PostQuitMessage(int nExitCode)
{
    WindowManager* windows = WindowManager::current();
    // This only sets a request in the queue; posted and input messages that the filter accepts are
    // still retrieved first.
    if (windows != nullptr)
        windows->router().postQuit(windows->kernel().currentThread().id(), nExitCode);
}

// The result has three cases: nonzero for a message, 0 for WM_QUIT and -1 for bad arguments. A
// loop that only tests for nonzero keeps running after an error.
BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || lpMsg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (hWnd != nullptr && windows->find(hWnd) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    Thread& thread = windows->kernel().currentThread();
    MSG queued{};
    BOOL result = windows->router().getMessage(thread, queued, hWnd, wMsgFilterMin, wMsgFilterMax);
    // Done for WM_QUIT as well, so the caller can read the exit code from wParam.
    handToCaller(*windows, queued, *lpMsg);
    return result;
}

// Never waits. WM_QUIT gives TRUE like other messages, so the caller has to look for it itself,
// and *lpMsg stays untouched when nothing is found.
BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || lpMsg == nullptr)
        return FALSE;
    Thread& thread = windows->kernel().currentThread();
    std::optional<MSG> msg = windows->router().retrieve(thread, hWnd, wMsgFilterMin, wMsgFilterMax,
                                                        (wRemoveMsg & PM_REMOVE) != 0);
    if (!msg)
        return FALSE;
    handToCaller(*windows, *msg, *lpMsg);
    return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || lpMsg == nullptr)
        return FALSE;
    // Translation gets the screen version of the message, as the queues hold it.
    return windows->input().translate(fromCaller(*windows, *lpMsg)) ? TRUE : FALSE;
}

LRESULT WINAPI DispatchMessageW(const MSG* lpMsg)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || lpMsg == nullptr)
        return 0;
    // The router expects screen pixels and scales them again for the window procedure, so passing
    // on a legacy copy as it is would scale it twice.
    return windows->router().dispatch(fromCaller(*windows, *lpMsg));
}

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return 0;
    DWORD tid = windows->kernel().currentThread().id();
    if (hWnd != nullptr) {
        Window* window = windowFromHandle(hWnd);
        if (window == nullptr)
            return 0;
        // A window's timer belongs to the window's thread, whichever thread sets it, because that
        // thread's retrieval has to find it.
        tid = window->threadId();
    }
    // lpTimerFunc comes back as the lParam of WM_TIMER, and dispatch then calls it instead of the
    // window procedure.
    return windows->timers().set(hWnd, tid, nIDEvent, uElapse, lpTimerFunc, windows->clock().now());
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return FALSE;
    DWORD tid = windows->kernel().currentThread().id();
    if (!windows->timers().kill(hWnd, tid, uIDEvent)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

} // namespace ce::entry

extern "C" {

DWORD WINAPI GetMessagePos(void)
{
    const ThreadState* ts = callerMessageState();
    // Returning here also guarantees that WindowManager::current() is not null below.
    if (ts == nullptr)
        return 0;
    // Kept in screen pixels; a legacy caller reads its own.
    return static_cast<DWORD>(callerScaling(*WindowManager::current())
                                  .packedToLegacy(static_cast<LPARAM>(ts->messagePos)));
}

LONG WINAPI GetMessageTime(void)
{
    const ThreadState* ts = callerMessageState();
    // The time of the last message removed from the queue or, while a sent message is being
    // handled, the time it was sent.
    return ts ? ts->messageTime : 0;
}

} // extern "C"
