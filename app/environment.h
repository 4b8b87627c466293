// What the program finds out about the device at start: screen, fonts, the shell's windows,
// and the program's own windows and menus made from it. Set while the MainWindow is being
// created and never changed afterwards.
#pragma once

#include <windows.h>

extern int screenWidth;
extern int screenHeight;
extern RECT workArea;
extern HWND taskBar;
extern HWND desktopWindow;
extern HWND todayHost;
extern HWND todayView;
extern HWND todayFaceWindow;
// Tahoma at 8.5 points, normal and bold; null when the device has no Tahoma.
extern HFONT uiFont;
extern HFONT uiBoldFont;
// Menu resource 119 as loaded; AppMenu and SwitchToMenu live inside it.
extern HMENU mainMenu;
extern HMENU AppMenu;
extern HMENU SwitchToMenu;
extern HWND SplitterBar;
extern HWND FloatButton;
// A hidden sorted combo box used to order window titles.
extern HWND SortBuffer;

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
