// The application menu: brought up to date and shown at a tap, and its commands.
#pragma once

#include <windows.h>

#include "resources/resource.h"

constexpr int MENU_TEXT_LENGTH = 128;

// What the menu keeps from one opening to the next, and the text of the entry being built.
struct MenuState {
    // The identifier of the next Switch To item; the first is that of the "<none>" item.
    UINT nextSwitchToId = IDM_SWITCH_TO_NONE;
    WCHAR menuText[MENU_TEXT_LENGTH] = {};
    // The window title read for a Release entry.
    WCHAR titleText[MENU_TEXT_LENGTH] = {};
};

extern MenuState menuState;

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
