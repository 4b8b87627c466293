// The hidden main window. Its creation builds the program; its closing takes it apart and
// ends the message loop.
#include "app/main_window.h"

#include <aygshell.h>
#include <commctrl.h>

#include "app/environment.h"
#include "panes/pane_slot.h"
#include "resources/resource.h"
#include "splitter/splitter_bitmap.h"

namespace {

constexpr DWORD COMMON_CONTROL_CLASSES = ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                         ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                         ICC_PROGRESS_CLASS | ICC_DATE_CLASSES | ICC_COOL_CLASSES;

LRESULT OnCreate(HWND window)
{
    // The creation steps below already use it.
    environment.MainWindow = window;
    if (!DiscoverEnvironment()) {
        return -1;
    }
    if (!CreateAppWindows()) {
        return -1;
    }
    return 0;
}

void DeleteFont(HFONT* font)
{
    if (*font != NULL) {
        DeleteObject(*font);
        *font = NULL;
    }
}

void OnClose(HWND window)
{
    DeleteFont(&environment.uiFont);
    DeleteFont(&environment.uiBoldFont);
    // The SortBuffer, a child, goes with it.
    DestroyWindow(window);
    SHSipPreference(environment.MainWindow, SIP_FORCEDOWN);
    // Each released window gets the whole work area back.
    ReleasePane(true, true);
    ReleasePane(false, true);
    FreeSplitterBitmaps();
    if (environment.mainMenu != NULL) {
        DestroyMenu(environment.mainMenu);
        environment.mainMenu = NULL;
        environment.AppMenu = NULL;
        environment.SwitchToMenu = NULL;
    }
    PostQuitMessage(0);
}

} // namespace

bool RegisterMainClass(HINSTANCE instance)
{
    INITCOMMONCONTROLSEX controls;
    controls.dwSize = sizeof(controls);
    controls.dwICC = COMMON_CONTROL_CLASSES;
    if (!InitCommonControlsEx(&controls)) {
        return false;
    }
    if (!SHInitExtraControls()) {
        return false;
    }
    WNDCLASSW windowClass = {};
    windowClass.style = 0;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_TANDEMO));
    // A system colour index plus one stands for that colour's brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = MAIN_CLASS;
    if (RegisterClassW(&windowClass) == 0) {
        return false;
    }
    environment.appInstance = instance;
    return true;
}

bool CreateMainWindow(LPWSTR commandLine)
{
    // Style 0: never visible.
    HWND window =
        CreateWindowExW(0, MAIN_CLASS, MAIN_TITLE, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, NULL, NULL, environment.appInstance, commandLine);
    return window != NULL;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(window);
    // Not passed on: the default handling would take the focus from the application in front.
    case WM_ACTIVATE: return 0;
    case WM_CLOSE: OnClose(window); return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
