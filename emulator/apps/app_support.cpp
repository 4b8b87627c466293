/*
 * Gives the sample applications a common way to open, place, paint and close their windows. The
 * opening functions size a top-level window to the work area less the menu bar's height, and
 * defaultAppWindowProc repeats that fit when the SIP setting changes. An application calls
 * registerAppClass first, since windows are created by class name, and its own window procedure
 * hands the messages it does not treat to one of the default procedures.
 */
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
    // A 240-pixel-wide screen gives 26; from 480 pixels on, the bar is 52 high.
    return 26 * (width >= 480 ? 2 : 1);
}

void fitToWorkArea(HWND window)
{
    RECT work;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return;
    // With a work area from y 26 to 320 on a 240-pixel-wide screen, the height is 320 - 26 - 26 =
    // 268, which leaves the bar's strip free. The flags keep the stacking order and the active
    // window as they are.
    SetWindowPos(window, nullptr, work.left, work.top, work.right - work.left,
                 work.bottom - work.top - menuBarHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND openAppWindow(HINSTANCE instance, const WCHAR* className, const WCHAR* title, DWORD exStyle,
                   void* createParam)
{
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // WM_CREATE runs inside this call, so the procedure sees it before the caller has the handle.
    // The style lacks WS_VISIBLE, hence the ShowWindow below.
    HWND window = CreateWindowExW(exStyle, className, title, 0, work.left, work.top,
                                  work.right - work.left, work.bottom - work.top - menuBarHeight(),
                                  nullptr, nullptr, instance, createParam);
    if (window != nullptr) {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
    return window;
}

HWND openMainWindow(HINSTANCE instance, const WCHAR* className, const WCHAR* title,
                    void* createParam)
{
    HWND main = openAppWindow(instance, className, title, 0, createParam);
    if (main == nullptr)
        PostQuitMessage(1);
    return main;
}

HWND createChild(HWND parent, HINSTANCE instance, const WCHAR* className, const WCHAR* text,
                 DWORD style, int id, const RECT& bounds)
{
    // For a child window the menu parameter carries the control id, which GetDlgItem and
    // WM_COMMAND use later.
    return CreateWindowExW(0, className, text, style, bounds.left, bounds.top,
                           bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), instance, nullptr);
}

HWND createClientChild(HWND parent, HINSTANCE instance, const WCHAR* className, DWORD style, int id)
{
    RECT client;
    GetClientRect(parent, &client);
    return createChild(parent, instance, className, TEXT(""), style, id,
                       RECT{0, 0, client.right, client.bottom});
}

LRESULT paintTextLine(HWND window, const WCHAR* text, int margin, UINT format)
{
    constexpr int lineHeight = 20;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc != nullptr) {
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        WCHAR title[128] = {};
        if (text == nullptr) {
            // The count includes the terminator, so a longer title is cut to 127 characters.
            GetWindowTextW(window, title, 128);
            text = title;
        }
        RECT line = {margin, margin, client.right - margin, margin + lineHeight};
        DrawTextW(dc, text, -1, &line, format);
    }
    EndPaint(window, &ps);
    return 0;
}

LRESULT defaultAppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTINGCHANGE:
        if (isSipSettingChange(message, wParam))
            fitToWorkArea(window);
        return 0;
    case WM_CLOSE: DestroyWindow(window); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT defaultMainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_CLOSE reaches this point indirectly: defaultAppWindowProc destroys the window, which
    // sends WM_DESTROY back to its procedure, and the quit message then ends the message loop.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return defaultAppWindowProc(window, message, wParam, lParam);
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
