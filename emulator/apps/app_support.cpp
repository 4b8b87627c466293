#include "app_support.h"

#include "aygshell.h"
#include "shell/menu_bar.h"

namespace ce::apps {

bool registerAppClass(HINSTANCE instance, const WCHAR* name, WNDPROC procedure)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = name;
    return RegisterClassW(&wc) != 0;
}

int menuBarHeight()
{
    // The bar scales with the screen like the rest of the shell.
    int width = GetSystemMetrics(SM_CXSCREEN);
    return 26 * (width >= 480 ? 2 : 1);
}

void fitToWorkArea(HWND window)
{
    RECT work;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return;
    SetWindowPos(window, nullptr, work.left, work.top, work.right - work.left,
                 work.bottom - work.top - menuBarHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND openAppWindow(HINSTANCE instance, const WCHAR* className, const WCHAR* title, DWORD exStyle)
{
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    HWND window = CreateWindowExW(exStyle, className, title, 0, work.left, work.top,
                                  work.right - work.left, work.bottom - work.top - menuBarHeight(),
                                  nullptr, nullptr, instance, nullptr);
    if (window != nullptr) {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
    return window;
}

HWND openMainWindow(HINSTANCE instance, const WCHAR* className, const WCHAR* title)
{
    HWND main = openAppWindow(instance, className, title);
    if (main == nullptr)
        PostQuitMessage(1);
    return main;
}

HWND createMenuBar(HWND window, HINSTANCE instance, UINT buttonId, const WCHAR* buttonText)
{
    SHMENUBARINFO info = {};
    info.cbSize = sizeof(info);
    info.hwndParent = window;
    info.dwFlags = SHCMBF_EMPTYBAR;
    info.hInstRes = instance;
    if (!SHCreateMenuBar(&info))
        return nullptr;
    if (buttonText != nullptr)
        SendMessageW(info.hwndMB, SHCMBM_ADDBUTTON, buttonId, reinterpret_cast<LPARAM>(buttonText));
    return info.hwndMB;
}

} // namespace ce::apps
