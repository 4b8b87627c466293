// Position, size, visibility and coordinate entry points.
#include "api_support.h"
#include "base/entry_point.h"
#include "input.h"
#include "window.h"
#include "window_positioner.h"

using namespace ce;

namespace {

// Gives the screen position of a window's client corner in device pixels. Null and the desktop
// handle both stand for the screen itself, so they yield {0, 0} with `ok` true. An unknown handle
// yields the same point, which is why callers must test `ok` and not the value.
POINT clientOrigin(WindowManager& windows, HWND handle, bool& ok)
{
    ok = true;
    if (handle == nullptr || handle == WindowManager::desktopHandle())
        return POINT{0, 0};
    Window* window = windows.find(handle);
    if (window == nullptr) {
        ok = false;
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return POINT{0, 0};
    }
    return window->clientOriginOnScreen();
}

// Null has no special meaning here, unlike in clientOrigin: it goes through the lookup like any
// other handle. The desktop has no frame to tell apart, so `client` makes no difference for it and
// the size comes from the device profile.
RECT screenRectOf(WindowManager& windows, HWND handle, bool client, bool& ok)
{
    ok = true;
    if (handle == WindowManager::desktopHandle()) {
        const DeviceProfile& p = windows.profile();
        return RECT{0, 0, p.screenWidth, p.screenHeight};
    }
    Window* window = windows.find(handle);
    if (window == nullptr) {
        ok = false;
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return RECT{};
    }
    return client ? window->clientRect() : window->screenRect();
}

// GetWindowRect and GetClientRect: the window's (or client area's) rectangle on screen.
BOOL copyWindowRect(HWND handle, LPRECT result, bool client)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || result == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool ok = false;
    // The rectangle comes back in device pixels and is scaled to the caller's units only on
    // success; a failed lookup leaves the caller's buffer untouched, with the last error already
    // set by screenRectOf.
    RECT r = screenRectOf(*windows, handle, client, ok);
    if (ok)
        *result = callerScaling(*windows).toLegacy(r);
    return ok ? TRUE : FALSE;
}

// ClientToScreen (direction 1) and ScreenToClient (direction -1).
BOOL shiftByClientOrigin(HWND handle, LPPOINT point, int direction)
{
    WindowManager* windows = WindowManager::current();
    // Null is refused before clientOrigin could take it for the screen. This path sets no last
    // error, while an unknown handle does.
    if (windows == nullptr || point == nullptr || handle == nullptr)
        return FALSE;
    bool ok = false;
    POINT o = clientOrigin(*windows, handle, ok);
    if (!ok)
        return FALSE;
    LegacyScaling scaling = callerScaling(*windows);
    // The origin is in device pixels, so the point has to be too before they are added. For a
    // caller scaled by two, point (5, 5) becomes (10, 10); with an origin of (20, 80) and
    // direction 1 that gives (30, 90), stored as (15, 45).
    POINT p = scaling.toDevice(*point);
    p.x += direction * o.x;
    p.y += direction * o.y;
    *point = scaling.toLegacy(p);
    return TRUE;
}

} // namespace

namespace ce::entry {

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    WindowManager* windows = nullptr;
    // windowFromHandle fills in `windows` along with its result, so `windows` may be used only
    // after the null check below.
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return FALSE;
    LegacyScaling scaling = callerScaling(*windows);
    return windows->positioner().setWindowPos(*window, hWndInsertAfter, scaling.toDevice(X),
                                              scaling.toDevice(Y), scaling.toDevice(cx),
                                              scaling.toDevice(cy), uFlags)
               ? TRUE
               : FALSE;
}

BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    // SWP_NOZORDER makes the null insert-after handle meaningless; without it null would read as
    // HWND_TOP and raise the window. The coordinates go on in the caller's units, since
    // SetWindowPos scales them and doing it here would scale twice.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW);
    return ce::entry::SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, flags);
}

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return FALSE;
    return windows->positioner().showWindow(*window, nCmdShow) ? TRUE : FALSE;
}

BOOL WINAPI BringWindowToTop(HWND hWnd)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return FALSE;
    // The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE, so nothing needs scaling.
    // SWP_NOACTIVATE is not passed, unlike in MoveWindow.
    return windows->positioner().setWindowPos(*window, HWND_TOP, 0, 0, 0, 0,
                                              SWP_NOMOVE | SWP_NOSIZE)
               ? TRUE
               : FALSE;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    return copyWindowRect(hWnd, lpRect, false);
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect)
{
    return copyWindowRect(hWnd, lpRect, true);
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    return shiftByClientOrigin(hWnd, lpPoint, -1);
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    return shiftByClientOrigin(hWnd, lpPoint, 1);
}

// Either handle may be null for the screen. The result packs the shift, dx in the low word and dy
// in the high one, so 0 can mean failure or two windows with the same client origin.
int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return 0;
    bool okFrom = false, okTo = false;
    POINT from = clientOrigin(*windows, hWndFrom, okFrom);
    POINT to = clientOrigin(*windows, hWndTo, okTo);
    if (!okFrom || !okTo)
        return 0;
    // The shift in the caller's units (client origins of legacy windows lie on its grid).
    LegacyScaling scaling = callerScaling(*windows);
    LONG dx = scaling.toLegacy(from.x) - scaling.toLegacy(to.x);
    LONG dy = scaling.toLegacy(from.y) - scaling.toLegacy(to.y);
    // One shift serves all points: from origin (10, 40) to origin (30, 100), unscaled, it is (-20,
    // -60), and point (25, 70) becomes (5, 10). A null array or a zero count moves nothing but
    // still returns the shift.
    for (UINT i = 0; lpPoints != nullptr && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND WINAPI WindowFromPoint(POINT Point)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return nullptr;
    Window* w = windows->input().windowAt(callerScaling(*windows).toDevice(Point));
    return w ? w->handle() : nullptr;
}

HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point)
{
    WindowManager* windows = nullptr;
    Window* parent = windowFromHandle(hWndParent, windows);
    if (parent == nullptr)
        return nullptr;
    Point = callerScaling(*windows).toDevice(Point);
    RECT client = parent->clientRect();
    if (Point.x < client.left || Point.y < client.top || Point.x >= client.right ||
        Point.y >= client.bottom)
        return nullptr;
    // Direct children are tried in list order and the first hit wins where they overlap;
    // visibility is not looked at. Right and bottom edges are outside, so a child from 10 to 20
    // takes 10 through 19. A point in the client area that hits no child belongs to the parent.
    for (Window* child : parent->children()) {
        const RECT& r = child->rect();
        if (Point.x >= r.left && Point.x < r.right && Point.y >= r.top && Point.y < r.bottom)
            return child->handle();
    }
    return parent->handle();
}

} // namespace ce::entry
