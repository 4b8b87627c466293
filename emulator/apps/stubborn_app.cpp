/*
 * Holds its main window at full screen size: each timer tick moves it to the top left corner and
 * resizes it, so any other placement lasts only until the next tick.
 */
#include "stubborn_app.h"

#include "app_support.h"

#include "kernel/process.h"

namespace ce::apps {

namespace {

constexpr const WCHAR* kStubbornClass = TEXT("Stubborn.MainWnd");
constexpr UINT_PTR kGrowTimer = 1;
constexpr UINT kGrowPeriod = 1000;

LRESULT CALLBACK stubbornProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createMenuBar(hwnd, reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance);
        // The first tick comes one period after creation, so the window keeps its opening size for
        // about a second.
        SetTimer(hwnd, kGrowTimer, kGrowPeriod, nullptr);
        return 0;
    case WM_TIMER:
        // The screen size is read anew on each tick, so a changed screen is followed. The flags
        // leave stacking order and activation as they are.
        if (wParam == kGrowTimer)
            SetWindowPos(hwnd, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                         GetSystemMetrics(SM_CYSCREEN), SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, kGrowTimer);
        return defaultMainWindowProc(hwnd, message, wParam, lParam);
    default: return defaultMainWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void startStubborn(Process& process)
{
    HINSTANCE instance = process.instance();
    if (!registerAppClass(instance, kStubbornClass, stubbornProc))
        return;
    openMainWindow(instance, kStubbornClass, TEXT("Stubborn"));
}

} // namespace ce::apps
