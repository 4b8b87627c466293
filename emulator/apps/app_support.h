// What the sample applications share: the Pocket PC way of sizing a main window to the work
// area above its menu bar, class registration, child windows and the usual message handling.
#pragma once

#include "windows.h"

namespace ce::apps {

// Registers a window class of the application's instance; false when that failed.
bool registerAppClass(HINSTANCE instance, const WCHAR* name, WNDPROC procedure);

// The height of the application's menu bar (26 pixels on QVGA).
int menuBarHeight();

// Sizes the main window to the current work area less its menu bar.
void fitToWorkArea(HWND window);

// Creates a top-level window of the class over the work area less its menu bar, shows and
// paints it; `createParam` reaches WM_CREATE. Null when it could not be created.
HWND openAppWindow(HINSTANCE instance, const WCHAR* className, const WCHAR* title,
                   DWORD exStyle = 0, void* createParam = nullptr);

// Opens the application's main window; a process whose main window cannot be created ends.
HWND openMainWindow(HINSTANCE instance, const WCHAR* className, const WCHAR* title,
                    void* createParam = nullptr);

// An empty menu bar owned by `window`; with `buttonText`, one button with that command id.
HWND createMenuBar(HWND window, HINSTANCE instance, UINT buttonId = 0,
                   const WCHAR* buttonText = nullptr);

// True for WM_SETTINGCHANGE telling that the SIP or the work area changed.
inline bool isSipSettingChange(UINT message, WPARAM wParam)
{
    return message == WM_SETTINGCHANGE && wParam == SPI_SETSIPINFO;
}

// A child window of `parent` with control id `id`, placed at `bounds` in its client area.
HWND createChild(HWND parent, HINSTANCE instance, const WCHAR* className, const WCHAR* text,
                 DWORD style, int id, const RECT& bounds);

// A child window with empty text covering the client area of `parent`.
HWND createClientChild(HWND parent, HINSTANCE instance, const WCHAR* className, DWORD style,
                       int id = 0);

// Answers WM_PAINT: fills the client area with the window colour and draws one line of text
// (the window's title for null `text`) `margin` pixels inside its top edge.
LRESULT paintTextLine(HWND window, const WCHAR* text, int margin, UINT format);

// The rest of an application window's procedure: a SIP change refits it to the work area,
// WM_CLOSE destroys it, all else goes to DefWindowProcW.
LRESULT defaultAppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// As defaultAppWindowProc, and the destruction of the main window ends the application.
LRESULT defaultMainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace ce::apps
