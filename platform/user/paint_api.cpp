// Painting entry points.
#include "api_support.h"
#include "base/entry_point.h"
#include "gdi/gdi.h"
#include "painter.h"
#include "window.h"
#include "window_stack.h"

using namespace ce;

namespace {

// GetDC and GetWindowDC: a context on the screen for no window or the desktop, else the
// one `contextOf` gives for the window.
// A legacy program's contexts draw at its scale.
HDC scaledForCaller(WindowManager& windows, HDC dc)
{
    // A null context passes through unchanged, so callers can hand over a failed creation without
    // testing it first. At scale 1 the context stays as it was created.
    int scale = callerScaling(windows).scale();
    if (dc != nullptr && scale != 1) {
        if (auto context = windows.gdi().deviceContext(dc))
            context->setScale(scale);
    }
    return dc;
}

HDC openWindowDC(HWND handle, HDC (Painter::*contextOf)(Window&))
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return nullptr;
    // The screen context needs no window lookup; for a window, the painter method passed in
    // decides between client area and whole window.
    if (handle == nullptr || handle == WindowManager::desktopHandle())
        return scaledForCaller(*windows, windows->gdi().createScreenDC());
    Window* window = windowFromHandle(handle);
    return window ? scaledForCaller(*windows, (windows->painter().*contextOf)(*window)) : nullptr;
}

// A caller's rectangle of a window's client area on the screen (null stays null).
const RECT* onScreen(const WindowManager& windows, const RECT* rect, RECT& storage)
{
    // Null must stay null because the painter reads it as the whole client area. Otherwise the
    // result points into the caller's storage, which has to live until the painter call is done.
    if (rect == nullptr)
        return nullptr;
    storage = callerScaling(windows).toDevice(*rect);
    return &storage;
}

} // namespace

namespace ce::entry {

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr)
        return FALSE;
    // Without a particular window, every window in the stack is invalidated in full and the
    // caller's rectangle is not used.
    if (hWnd == nullptr || hWnd == WindowManager::desktopHandle()) {
        for (Window* w : windows->stack().frontToBack())
            windows->painter().invalidate(*w, nullptr, bErase != FALSE);
        return TRUE;
    }
    Window* window = windowFromHandle(hWnd);
    if (window == nullptr)
        return FALSE;
    RECT screen;
    windows->painter().invalidate(*window, onScreen(*windows, lpRect, screen), bErase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return FALSE;
    RECT screen;
    windows->painter().validate(*window, onScreen(*windows, lpRect, screen));
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND hWnd)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return FALSE;
    // The painter sends WM_PAINT before this returns, so the window may have been destroyed by
    // then; the window pointer must not be used afterwards.
    windows->painter().update(*window);
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr)
        return FALSE;
    // Reading the rectangle does not clear it. A caller that passes null only asks whether an
    // update is pending.
    if (lpRect != nullptr)
        *lpRect = callerScaling(*windows).toLegacy(window->updateRect());
    return window->hasUpdate() ? TRUE : FALSE;
}

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    WindowManager* windows = nullptr;
    Window* window = windowFromHandle(hWnd, windows);
    if (window == nullptr || lpPaint == nullptr)
        return nullptr;
    HDC dc = scaledForCaller(*windows, windows->painter().beginPaint(*window, *lpPaint));
    // The painter fills rcPaint in screen units; it is converted so that it matches the scaled
    // context the caller draws with.
    lpPaint->rcPaint = callerScaling(*windows).toLegacy(lpPaint->rcPaint);
    return dc;
}

HDC WINAPI GetDC(HWND hWnd)
{
    return openWindowDC(hWnd, &Painter::clientDC);
}

HDC WINAPI GetWindowDC(HWND hWnd)
{
    return openWindowDC(hWnd, &Painter::windowDC);
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || hDC == nullptr)
        return 0;
    // The context alone identifies what to release; the window handle plays no part.
    return windows->gdi().releaseDC(hDC) ? 1 : 0;
}

} // namespace ce::entry

extern "C" {

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    WindowManager* windows = WindowManager::current();
    if (windows == nullptr || lpPaint == nullptr)
        return FALSE;
    // Only the context is released here, since BeginPaint has already cleared the update
    // rectangle.
    windows->painter().endPaint(*lpPaint);
    return TRUE;
}

} // extern "C"
