// What the program finds out about the device at start: screen, fonts, the shell's windows,
// and the program's own windows and menus made from it.
#pragma once

#include <windows.h>

// Set while the MainWindow is being created (and the fonts and the menu taken down when it
// closes); everything else only reads it.
struct Environment {
    // The program's instance handle, stored once the main window class is registered.
    HINSTANCE appInstance = NULL;
    // The hidden main window; set first thing in its WM_CREATE.
    HWND MainWindow = NULL;
    int screenWidth = 0;
    int screenHeight = 0;
    RECT workArea = {0, 0, 0, 0};
    HWND taskBar = NULL;
    HWND desktopWindow = NULL;
    HWND todayHost = NULL;
    HWND todayView = NULL;
    HWND todayFaceWindow = NULL;
    // Tahoma at 8.5 points, normal and bold; null when the device has no Tahoma.
    HFONT uiFont = NULL;
    HFONT uiBoldFont = NULL;
    // Menu resource 119 as loaded; AppMenu and SwitchToMenu live inside it.
    HMENU mainMenu = NULL;
    HMENU AppMenu = NULL;
    HMENU SwitchToMenu = NULL;
    HWND SplitterBar = NULL;
    HWND FloatButton = NULL;
    // A hidden sorted combo box used to order window titles.
    HWND SortBuffer = NULL;
};

extern Environment environment;

// Class names of other windows are read with this limit (in UTF-16 units, terminator included).
constexpr int CLASS_NAME_LENGTH = 24;

// Screen size, fonts, task bar and the shell's settings key.
bool DiscoverEnvironment();
// Work area, splash, private classes, bar images, Today windows, menu, own windows, SIP.
bool CreateAppWindows();
// Registers "TDSplitter" and then "TDFloat"; true only if both were registered.
bool RegisterPrivateClasses();
// Depth-first, pre-order search below window for a child of the given class (any case).
HWND FindDescendantByClass(HWND window, LPCWSTR className);
bool IsPocketPcCe3();
bool IsPocketPcCe420();
// Asks the shell to redraw the Today screen after its windows were moved.
void RefreshToday();
