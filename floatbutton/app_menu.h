// The application menu: brought up to date and shown at a tap, and its commands.
#pragma once

#include <windows.h>

constexpr int MENU_TEXT_LENGTH = 128;

// The identifier of the next Switch To item. Defined with the other process-wide objects.
extern UINT nextSwitchToId;
extern WCHAR menuText[MENU_TEXT_LENGTH];
extern WCHAR titleText[MENU_TEXT_LENGTH];

// The tap on the float button: updates AppMenu and shows it under the eye.
void ShowAppMenu(HWND floatButton);
// Brings every entry of AppMenu up to date for the window in front.
void UpdateAppMenu(HWND foreground);
// WM_COMMAND of the float button.
void RunAppCommand(HWND floatButton, WPARAM wParam);

void AddReleaseEntry(HWND window, HMENU releaseMenu, bool isTop);
BOOL CALLBACK CollectSwitchTarget(HWND window, LPARAM lParam);
void SendEditKey(BYTE virtualKey, bool withCtrl);
void ShowApplications();
// The window in front may be captured into a pane.
bool IsCapturable(HWND window);
