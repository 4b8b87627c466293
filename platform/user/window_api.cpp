// Window entry points: creation and destruction, state, window longs, texts, the tree.
#include "activation.h"
#include "api_support.h"
#include "base/entry_point.h"
#include "base/text.h"
#include "kernel/kernel.h"
#include "message_router.h"
#include "painter.h"
#include "window.h"
#include "window_class.h"
#include "window_lifecycle.h"
#include "window_procedures.h"
#include "window_stack.h"

#include <vector>

using namespace ce;

namespace {

HWND handleOf(const Window* w)
{
    return w ? w->handle() : nullptr;
}

// The siblings of a window in z-order, front first.
std::vector<Window*> siblingsOf(WindowManager& windows, Window& window)
{
    if (window.parent() != nullptr)
        return window.parent()->children();
    return windows.stack().frontToBack();
}

// As on Windows CE, SetWindowLongW reports a style change afterwards (there is no
// WM_STYLECHANGING), so a control can redraw in its new style.
void styleChanged(WindowManager& windows, Window& window, int index, LONG before, DWORD after)
{
    // The structure lives on this stack frame, so the message has to be sent and not posted.
    STYLESTRUCT styles{static_cast<DWORD>(before), after};
    windows.router().send(window, WM_STYLECHANGED, static_cast<WPARAM>(index),
                          reinterpret_cast<LPARAM>(&styles));
}

} // namespace

namespace ce::entry {

// Packs the arguments into a CREATESTRUCTW, with position and size already in device pixels, and
// leaves the creation to the lifecycle object. Only the window manager and the class name are
// checked here.
HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName,
                            DWORD dwStyle, int X, int Y, int nWidth, int nHeight, HWND hWndParent,
                            HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || lpClassName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // CW_USEDEFAULT stays what it is; every other position and size is the caller's.
    LegacyScaling scaling = callerScaling(*windows);
    // The cast is needed because CW_USEDEFAULT is 0x80000000, which has to be compared as a
    // negative int. Scaling it would turn the marker into an ordinary coordinate.
    auto toDevice = [&](int value) {
        return value == static_cast<int>(CW_USEDEFAULT) ? value : scaling.toDevice(value);
    };
    CREATESTRUCTW cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hWndParent;
    cs.cy = toDevice(nHeight);
    cs.cx = toDevice(nWidth);
    cs.y = toDevice(Y);
    cs.x = toDevice(X);
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpWindowName;
    // This may be a class atom instead of a string, so it must not be read as text without a test.
    cs.lpszClass = lpClassName;
    cs.dwExStyle = dwExStyle;
    return windows->lifecycle().create(cs);
}

BOOL WINAPI DestroyWindow(HWND hWnd)
{
    WindowManager* windows = nullptr;
    // windowFromHandle also fills in the window manager, which is used only after a window was
    // found.
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return FALSE;
    return windows->lifecycle().destroy(*window) ? TRUE : FALSE;
}

BOOL WINAPI IsWindow(HWND hWnd)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return FALSE;
    // The desktop is a handle of its own and is tested apart from the windows that find knows.
    return (hWnd == WindowManager::desktopHandle() || windows->find(hWnd) != nullptr) ? TRUE
                                                                                      : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hWnd)
{
    WindowManager* windows = WindowManager::current();
    if (windows != nullptr && hWnd == WindowManager::desktopHandle())
        return TRUE;
    Window* window = windows ? windows->find(hWnd) : nullptr;
    // The whole parent chain counts: a window with WS_VISIBLE inside a hidden parent gives FALSE.
    return window != nullptr && window->reallyVisible() ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd)
{
    Window* window = windowFromHandle(hWnd);
    return window != nullptr && window->enabled() ? TRUE : FALSE;
}

// Returns whether the window was disabled before the call, not whether the call succeeded.
// WM_ENABLE is sent only on a real change.
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return FALSE;
    bool wasDisabled = !window->enabled();
    // The negation reduces any nonzero bEnable to one value. Enabling a window that is already
    // enabled compares false with false and returns FALSE without a message.
    if (wasDisabled == !bEnable)
        return wasDisabled ? TRUE : FALSE;
    if (bEnable) {
        window->setStyle(window->style() & ~DWORD(WS_DISABLED));
    } else {
        // The style is changed first, so the window already counts as disabled while it loses the
        // focus and the capture.
        window->setStyle(window->style() | WS_DISABLED);
        windows->activation().dropFocusFrom(*window);
        // The window may be gone after the focus has moved, so it is looked up again by handle and
        // the old pointer is not used any more.
        if (Window* still = windows->find(hWnd))
            windows->activation().dropCaptureFrom(*still);
    }
    // The same holds after the capture was dropped; a window that no longer exists gets no
    // WM_ENABLE.
    if (Window* w = windows->find(hWnd))
        windows->router().send(*w, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL WINAPI IsIconic(HWND hWnd)
{
    // Minimising sends a window to the back; it is never iconic.
    windowFromHandle(hWnd);
    return FALSE;
}

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return FALSE;
    Window* parent = windows->find(hWndParent);
    Window* window = windows->find(hWnd);
    // Any depth counts, but a window is not a child of itself. Owned windows do not count either,
    // since only parent links are followed.
    return parent != nullptr && window != nullptr && window->isDescendantOf(*parent) ? TRUE : FALSE;
}

// Gives the 32-bit token that stands for a procedure in window longs. SetWindowLongW takes such a
// token for GWL_WNDPROC and resolves it back to the procedure.
LONG WINAPI WndProcToLong(WNDPROC lpPrevWndFunc)
{
    WindowManager* windows = WindowManager::current();
    return windows ? windows->procedures().tokenFor(lpPrevWndFunc) : 0;
}

// The named GWL_ indexes read fields of the window; every other index is taken as a byte offset
// into the extra bytes. A stored value may itself be 0, so the result alone does not tell success
// from failure.
LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex)
{
    Window* window = windowFromHandle(hWnd);
    if (window == nullptr)
        return 0;
    switch (nIndex) {
    // This is a token and not an address, so it has to be resolved before it can be called.
    case GWL_WNDPROC: return window->procToken();
    case GWL_STYLE: return static_cast<LONG>(window->style());
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle());
    case GWL_USERDATA: return window->userData();
    case GWL_ID: return window->id();
    default: {
        LONG value = 0;
        // A negative index without a case of its own also ends here and fails the range check.
        if (!window->readExtra(nIndex, value)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        return value;
    }
    }
}

// Each case reads the old value before storing the new one, because the old one is the result. The
// two style cases also notify the window, and do so last: its procedure then sees the finished
// state, and the window is not touched after the procedure has run.
LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return 0;
    LONG previous = 0;
    switch (nIndex) {
    case GWL_WNDPROC:
        // A token that resolves to nothing is refused before anything changes, so the window keeps
        // its working procedure.
        if (windows->procedures().resolve(dwNewLong) == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Records the process whose code is running as the owner of the procedure.
        windows->procedures().noteOwner(windows->procedures().resolve(dwNewLong),
                                        windows->kernel().codeProcess().id());
        previous = window->procToken();
        window->setProcToken(dwNewLong);
        break;
    case GWL_STYLE:
        previous = static_cast<LONG>(window->style());
        window->setStyle(static_cast<DWORD>(dwNewLong));
        // The frame is computed from the style just stored, so this must follow setStyle. A
        // changed frame also changes the client rectangle that later invalidations are clipped to.
        window->setFrame(windows->lifecycle().frameFor(window->style()));
        // Setting the flag also makes the window a paint candidate; a frame without a top edge
        // clears it.
        window->setFrameDirty(window->frame().top != 0);
        styleChanged(*windows, *window, nIndex, previous, window->style());
        break;
    case GWL_EXSTYLE:
        // The topmost band is changed with SetWindowPos only.
        previous = static_cast<LONG>(window->exStyle());
        // The topmost bit comes from the old style and the rest from the caller: with 0x8 set, a
        // new value of 0x200 is stored as 0x208.
        window->setExStyle((static_cast<DWORD>(dwNewLong) & ~DWORD(WS_EX_TOPMOST)) |
                           (window->exStyle() & WS_EX_TOPMOST));
        // The message carries the style as stored, which can differ from the value the caller
        // passed.
        styleChanged(*windows, *window, nIndex, previous, window->exStyle());
        break;
    case GWL_USERDATA:
        previous = window->userData();
        window->setUserData(dwNewLong);
        break;
    case GWL_ID:
        previous = window->id();
        window->setId(dwNewLong);
        break;
    default:
        // On failure neither the extra bytes nor the window have changed.
        if (!window->writeExtra(nIndex, dwNewLong, previous)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        break;
    }
    return previous;
}

LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                               LPARAM lParam)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || lpPrevWndFunc == nullptr)
        return 0;
    // The value passed in is resolved first and never called directly.
    WNDPROC procedure = windows->procedures().resolvePointer(lpPrevWndFunc);
    if (procedure == nullptr)
        return 0;
    // The caller's parameters are in its own view of the screen.
    if (Window* window = windows->find(hWnd))
        return windows->router().call(procedure, *window, Msg, wParam, lParam,
                                      windows->kernel().callerScaling().scale());
    // A handle that finds no window still reaches the procedure, with its parameters unchanged.
    return procedure(hWnd, Msg, wParam, lParam);
}

int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    // Without room for even a terminator the buffer is left untouched.
    if (window == nullptr || lpString == nullptr || nMaxCount <= 0)
        return 0;
    // As Win32: a window of the caller's process is asked, another's text is read.
    if (window->processId() == windows->kernel().currentProcess().id())
        return static_cast<int>(windows->router().send(*window, WM_GETTEXT,
                                                       static_cast<WPARAM>(nMaxCount),
                                                       reinterpret_cast<LPARAM>(lpString)));
    // The title is read directly, so no code of the other process runs; text that its procedure
    // would make up for WM_GETTEXT is not seen.
    return copyToBuffer(window->title(), lpString, nMaxCount);
}

int WINAPI GetWindowTextLengthW(HWND hWnd)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return 0;
    if (window->processId() == windows->kernel().currentProcess().id())
        return static_cast<int>(windows->router().send(*window, WM_GETTEXTLENGTH, 0, 0));
    // Counts UTF-16 units without the terminator, so a buffer for GetWindowTextW needs one more.
    return static_cast<int>(window->title().size());
}

// Unlike the two readers above, this sends the message whichever process owns the window. The
// result is what the window procedure answered.
BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return FALSE;
    // Gives WM_SETTEXT a valid string when the caller passes null, so procedures need not handle a
    // null pointer.
    static const WCHAR empty[] = {0};
    return windows->router().send(*window, WM_SETTEXT, 0,
                                  reinterpret_cast<LPARAM>(lpString ? lpString : empty))
               ? TRUE
               : FALSE;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId)
{
    Window* window = windowFromHandle(hWnd);
    if (window == nullptr) {
        // The output is cleared on failure, so a caller that ignores the result does not use a
        // stale process id.
        if (lpdwProcessId != nullptr)
            *lpdwProcessId = 0;
        return 0;
    }
    if (lpdwProcessId != nullptr)
        *lpdwProcessId = window->processId();
    return window->threadId();
}

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return nullptr;
    // The desktop has no Window object to ask. Its children are the top-level windows, so GW_CHILD
    // gives the front one and every other command gives null.
    if (hWnd == WindowManager::desktopHandle()) {
        const auto& top = windows->stack().frontToBack();
        return uCmd == GW_CHILD && !top.empty() ? top.front()->handle() : nullptr;
    }
    Window* window = windowFromHandle(hWnd);
    if (window == nullptr)
        return nullptr;
    switch (uCmd) {
    case GW_CHILD:
        // Children are kept front first, so this is the topmost child.
        return window->children().empty() ? nullptr : window->children().front()->handle();
    case GW_OWNER: return handleOf(window->owner());
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        // For a window without a parent the siblings are all the top-level windows.
        std::vector<Window*> siblings = siblingsOf(*windows, *window);
        if (siblings.empty())
            return nullptr;
        if (uCmd == GW_HWNDFIRST)
            return siblings.front()->handle();
        if (uCmd == GW_HWNDLAST)
            return siblings.back()->handle();
        // Next means further back and previous means nearer the front. Of three siblings, the one
        // at index 1 has index 2 as next and index 0 as previous; past either end the result is
        // null.
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i] != window)
                continue;
            if (uCmd == GW_HWNDNEXT)
                return i + 1 < siblings.size() ? siblings[i + 1]->handle() : nullptr;
            return i > 0 ? siblings[i - 1]->handle() : nullptr;
        }
        // Reached when the window is not in its own sibling list.
        return nullptr;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HWND WINAPI GetParent(HWND hWnd)
{
    Window* window = windowFromHandle(hWnd);
    if (window == nullptr)
        return nullptr;
    // The tree parent comes first, then the owner. A top-level window without an owner gives null,
    // not the desktop.
    return window->parent() ? window->parent()->handle() : handleOf(window->owner());
}

HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWndChild, windows);
    if (window == nullptr)
        return nullptr;
    Window* parent = nullptr;
    // Null and the desktop both mean top level, for which parent stays null.
    if (hWndNewParent != nullptr && hWndNewParent != WindowManager::desktopHandle()) {
        parent = windows->find(hWndNewParent);
        if (parent == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // Either case would close a loop in the parent chain, and walks such as root() would never
        // end.
        if (parent == window || parent->isDescendantOf(*window)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    // Read before the move, which replaces it.
    Window* old = window->parent();
    windows->lifecycle().setParent(*window, parent);
    // A window that was top level reports the desktop, which keeps null for failure.
    return old ? old->handle() : WindowManager::desktopHandle();
}

HWND WINAPI FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return nullptr;
    // The front match wins. A null class or title is no condition, so with both null the front
    // window is returned.
    for (Window* w : windows->stack().frontToBack()) {
        if (lpClassName != nullptr) {
            // An atom is a small number in place of a pointer and must be compared as one; reading
            // it as a string would access an invalid address. Class names ignore case, while
            // titles must match exactly.
            if (IS_INTRESOURCE(lpClassName)) {
                if (w->windowClass().atom() != reinterpret_cast<uintptr_t>(lpClassName))
                    continue;
            } else if (!equalsIgnoreCase(w->windowClass().name(), view(lpClassName))) {
                continue;
            }
        }
        if (lpWindowName != nullptr && w->title() != view(lpWindowName))
            continue;
        return w->handle();
    }
    return nullptr;
}

BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || lpEnumFunc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Handles are collected first because the callback may create, destroy or reorder windows,
    // which would upset a walk over the live stack.
    std::vector<HWND> handles;
    for (Window* w : windows->stack().frontToBack())
        handles.push_back(w->handle());
    for (HWND h : handles) {
        // Windows destroyed by an earlier callback are skipped; ones created meanwhile are not
        // visited.
        if (windows->find(h) != nullptr && !lpEnumFunc(h, lParam))
            break;
    }
    return TRUE;
}

} // namespace ce::entry

// Returns the fixed desktop handle as soon as a window manager exists. IsWindow, IsWindowVisible,
// GetWindow and SetParent each compare against this handle before looking a window up.
extern "C" HWND WINAPI GetDesktopWindow(void)
{
    return WindowManager::current() ? WindowManager::desktopHandle() : nullptr;
}
