/*
 * Runs the calendar as two windows of equal size: a frame that is never shown and a popup view,
 * owned by it, that draws the month and has the menu bar. Closing the view destroys the frame,
 * which takes the view along and posts the quit message from its own WM_DESTROY.
 */
#include "calendar_app.h"

#include "app_support.h"

#include "kernel/process.h"

namespace ce::apps {

namespace {

constexpr const WCHAR* kFrameClass = TEXT("Calendar.Frame");
constexpr const WCHAR* kViewClass = TEXT("Calendar.View");

LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// WM_CLOSE must be caught before defaultAppWindowProc, which would destroy only the view and leave
// the hidden frame with the application still running.
LRESULT CALLBACK viewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createMenuBar(hwnd, reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance);
        return 0;
    case WM_PAINT: return paintTextLine(hwnd, TEXT("January 2004"), 4, DT_LEFT | DT_SINGLELINE);
    case WM_CLOSE:
        // Closing the view ends the application: its frame goes with it.
        DestroyWindow(GetWindow(hwnd, GW_OWNER));
        return 0;
    default: return defaultAppWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void startCalendar(Process& process)
{
    HINSTANCE instance = process.instance();
    if (!registerAppClass(instance, kFrameClass, frameProc) ||
        !registerAppClass(instance, kViewClass, viewProc))
        return;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int width = work.right - work.left;
    int height = work.bottom - work.top - menuBarHeight();
    HWND frame = CreateWindowExW(0, kFrameClass, TEXT("Calendar"), 0, work.left, work.top, width,
                                 height, nullptr, nullptr, instance, nullptr);
    if (frame == nullptr) {
        PostQuitMessage(1);
        return;
    }
    // With WS_POPUP the frame passed here becomes the owner, not the parent, so the position is in
    // screen coordinates.
    HWND view = CreateWindowExW(0, kViewClass, TEXT(""), WS_POPUP, work.left, work.top, width,
                                height, frame, nullptr, instance, nullptr);
    if (view == nullptr) {
        // This also ends the application, because frameProc answers WM_DESTROY by posting the quit
        // message.
        DestroyWindow(frame);
        return;
    }
    ShowWindow(view, SW_SHOW);
    UpdateWindow(view);
}

} // namespace ce::apps
