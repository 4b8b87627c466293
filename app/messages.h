// The program's private messages. All but UM_RUNATTIME go to the FloatButton.
#pragma once

#include <windows.h>

// wParam: pane flag (1 top, 0 bottom); lParam: the window to capture. Sent.
constexpr UINT UM_CAPTURE = WM_USER + 1;
// wParam: the foreground window; lParam: low word 1 shown / 0 hidden, high word SIP height.
constexpr UINT UM_SIPCHANGE = WM_USER + 2;
// No parameters. Posted when the panes need laying out again.
constexpr UINT UM_RELAYOUT = WM_USER + 3;
// wParam: pane flag; lParam: the destroyed ancestor window. Sent.
constexpr UINT UM_UNLINK = WM_USER + 4;
// Sent by a second instance started with "AppRunAtTime" to the running MainWindow.
constexpr UINT UM_RUNATTIME = WM_USER + 408;
