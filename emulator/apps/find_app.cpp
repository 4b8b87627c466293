/*
 * Shows a captioned popup with a label, a text field and a Go button, created as children while
 * the popup handles WM_CREATE. Go, a cancel command and WM_CLOSE all destroy the popup, and its
 * WM_DESTROY posts the quit message.
 */
#include "find_app.h"

#include "app_support.h"

#include "kernel/process.h"

namespace ce::apps {

namespace {

constexpr const WCHAR* kFindClass = TEXT("Find.Dialog");
// Differs from IDOK and IDCANCEL, so the notifications the field sends through WM_COMMAND do not
// close the window.
constexpr int kTextId = 300;

LRESULT CALLBACK findProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        HINSTANCE instance = reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance;
        createChild(hwnd, instance, TEXT("STATIC"), TEXT("Find:"), WS_CHILD | WS_VISIBLE, 0,
                    RECT{6, 8, 46, 26});
        createChild(hwnd, instance, TEXT("EDIT"), TEXT(""), WS_CHILD | WS_VISIBLE | WS_BORDER,
                    kTextId, RECT{48, 6, 198, 26});
        createChild(hwnd, instance, TEXT("BUTTON"), TEXT("Go"),
                    WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, IDOK, RECT{48, 34, 108, 56});
        return 0;
    }
    // Each activation puts the focus in the text field, so typing goes there at once.
    // DefWindowProcW is not called, as it would give the focus to the popup itself.
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(GetDlgItem(hwnd, kTextId));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            DestroyWindow(hwnd);
        return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

void startFind(Process& process)
{
    HINSTANCE instance = process.instance();
    if (!registerAppClass(instance, kFindClass, findProc))
        return;
    int width = GetSystemMetrics(SM_CXSCREEN);
    // The popup keeps 8 pixels free on either side: on a 240-pixel screen it is 224 wide.
    HWND find = CreateWindowExW(0, kFindClass, TEXT("Find"), WS_POPUP | WS_CAPTION | WS_SYSMENU, 8,
                                60, width - 16, 100, nullptr, nullptr, instance, nullptr);
    if (find == nullptr) {
        PostQuitMessage(1);
        return;
    }
    ShowWindow(find, SW_SHOW);
    UpdateWindow(find);
}

} // namespace ce::apps
