// DefWindowProcW: the default handling of messages.
#include "activation.h"
#include "api_support.h"
#include "base/text.h"
#include "painter.h"
#include "message_router.h"
#include "window.h"
#include "window_lifecycle.h"
#include "window_manager.h"
#include "base/entry_point.h"

using namespace ce;

namespace {

// The handler of WM_MOVE may destroy the window, so the handle is saved first and looked up again
// before WM_SIZE is sent. `window` must not be touched after the first send.
LRESULT positionChanged(WindowManager& windows, Window& window, const WINDOWPOS& wp)
{
    // As Win32: WM_MOVE then WM_SIZE, for what the call did not exclude.
    HWND handle = window.handle();
    if (!(wp.flags & SWP_NOMOVE)) {
        // WM_MOVE carries the client area's origin, not the window's: a window at (10, 20) with a
        // frame of 3 at the left and 25 at the top reports (13, 45). The WORD casts keep the low
        // 16 bits, so -5 travels as 0xFFFB.
        POINT client{window.rect().left + window.frame().left,
                     window.rect().top + window.frame().top};
        windows.router().send(window, WM_MOVE, 0,
                              MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
    }
    Window* w = windows.find(handle);
    if (w != nullptr && !(wp.flags & SWP_NOSIZE)) {
        RECT client = w->clientRect();
        windows.router().send(*w, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    }
    return 0;
}

// Sets the text and background colours on the context and returns the matching system brush, which
// the caller must not delete. Messages not tested here, such as WM_CTLCOLOREDIT and
// WM_CTLCOLORLISTBOX, get the window colours.
LRESULT controlColor(HDC dc, UINT message)
{
    int background = COLOR_WINDOW;
    int text = COLOR_WINDOWTEXT;
    if (message == WM_CTLCOLORSTATIC) {
        background = COLOR_STATIC;
        text = COLOR_STATICTEXT;
    } else if (message == WM_CTLCOLORBTN || message == WM_CTLCOLORDLG ||
               message == WM_CTLCOLORSCROLLBAR) {
        background = COLOR_BTNFACE;
        text = COLOR_BTNTEXT;
    }
    SetTextColor(dc, GetSysColor(text));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

} // namespace

namespace ce::entry {

LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return 0;
    switch (Msg) {
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT:
        window->setTitle(std::u16string(view(reinterpret_cast<LPCWSTR>(lParam))));
        // A frame at most one pixel high at the top has no room for a title, so there is nothing
        // to redraw. The dirty mark is up only during this one draw.
        if (window->frame().top > 1) {
            window->setFrameDirty(true);
            windows->painter().drawFrame(*window);
            window->setFrameDirty(false);
        }
        return TRUE;
    case WM_GETTEXT:
        if (lParam == 0 || wParam == 0)
            return 0;
        return copyToBuffer(window->title(), reinterpret_cast<LPWSTR>(lParam),
                            static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->title().size());
    // WM_MOVE and WM_SIZE start here, so a window procedure that keeps this message to itself gets
    // neither from it.
    case WM_WINDOWPOSCHANGED:
        if (lParam == 0)
            return 0;
        return positionChanged(*windows, *window, *reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_CLOSE: ::DestroyWindow(hWnd); return 0;
    // Even with nothing to draw, BeginPaint has to validate the update region, or WM_PAINT would
    // keep coming back.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (::BeginPaint(hWnd, &ps))
            EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return windows->painter().eraseBackground(*window, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_NCPAINT: windows->painter().drawFrame(*window); return 0;
    // TRUE lets the change of activation go ahead.
    case WM_NCACTIVATE:
        if (window->frame().top > 1)
            windows->painter().drawFrame(*window);
        return TRUE;
    case WM_ACTIVATE:
        // As Windows CE: an activated window that is not minimised gets the focus.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
            windows->activation().focusActivated(*window);
        return 0;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    // Capture held by another window is left alone.
    case WM_CANCELMODE:
        if (windows->activation().capture() == window)
            windows->activation().releaseCapture();
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return controlColor(reinterpret_cast<HDC>(wParam), Msg);
    default: return 0;
    }
}

} // namespace ce::entry
