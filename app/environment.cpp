// Discovery of the device at start: the screen, the interface fonts, the shell's windows and
// settings key; then the program's own classes, images, menus and windows.
#include "app/environment.h"

#include <windowsx.h>

#include "app/main_window.h"
#include "app/sip_watcher.h"
#include "app/splash.h"
#include "floatbutton/float_window.h"
#include "panes/layout.h"
#include "resources/resource.h"
#include "splitter/splitter_bitmap.h"
#include "splitter/splitter_window.h"

namespace {

const WCHAR UI_FONT_FAMILY[] = L"Tahoma";
const WCHAR SHELL_KEY[] = L"Software\\Microsoft\\Shell";
const WCHAR TASK_BAR_OPTION[] = L"TBOpt";
constexpr DWORD TASK_BAR_OPTION_DEFAULT = 21;
// Both private classes share this style: a change of width or height repaints the whole client
// area rather than only the newly uncovered strip.
constexpr UINT PRIVATE_CLASS_STYLE = CS_VREDRAW | CS_HREDRAW | CS_NOCLOSE;
// Counted in bytes: with two-byte characters it holds 256 units, the last of which
// IsPocketPcVersion keeps for the terminator.
constexpr int PLATFORM_TYPE_BYTES = 512;

// The shell's Today refresh messages.
constexpr UINT TODAY_REFRESH_VIEW = WM_USER + 3;
constexpr UINT TODAY_REFRESH_HOST = WM_USER + 6;
constexpr WPARAM TODAY_REFRESH_CODE = 0x08001573;
constexpr UINT TODAY_REFRESH_TIMER = 3655;

// Makes uiBoldFont and uiFont from the enumerated Tahoma family, at 8.5 points.
int CALLBACK MatchUiFont(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD fontType,
                         LPARAM context)
{
    // The comparison ignores case. Returning 1 asks for the next family, where 0 would end the
    // enumeration before Tahoma is reached.
    if (_wcsicmp(logFont->lfFaceName, UI_FONT_FAMILY) != 0) {
        return 1;
    }
    HDC dc = reinterpret_cast<HDC>(context);
    LOGFONTW font = *logFont;
    // Zero lets the system pick the width that suits the new height; the enumerated width belongs
    // to the enumerated size.
    font.lfWidth = 0;
    font.lfItalic = 0;
    font.lfUnderline = 0;
    // A negative height asks for the height of the characters themselves, here in pixels
    // at the screen's density.
    font.lfHeight =
        static_cast<LONG>(static_cast<double>(GetDeviceCaps(dc, LOGPIXELSY)) * 8.5 * (-1.0 / 72.0));
    // At 96 pixels per inch the height is 96 * 8.5 / 72 = 11.33, which the cast cuts to -11. Both
    // fonts share it and differ only in weight.
    font.lfWeight = FW_BOLD;
    environment.uiBoldFont = CreateFontIndirectW(&font);
    font.lfWeight = FW_NORMAL;
    environment.uiFont = CreateFontIndirectW(&font);
    return 1;
}

// Needs environment.MainWindow to be set already. Without a device context or a matching family
// the font handles stay null and the start goes on.
void MakeUiFonts()
{
    HDC dc = GetDC(environment.MainWindow);
    if (dc == NULL) {
        return;
    }
    // A null family name asks for one entry per installed family, which the callback filters. The
    // context is passed a second time as the callback's parameter, because the font height depends
    // on its density.
    EnumFontFamiliesW(dc, NULL, MatchUiFont, reinterpret_cast<LPARAM>(dc));
    ReleaseDC(environment.MainWindow, dc);
}

// Makes sure the shell's task bar option exists; an existing value is left as it is.
bool EnsureShellKey()
{
    HKEY key = NULL;
    // Opens the key if it exists and creates it otherwise, so only a refusal by the registry ends
    // the start here.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, SHELL_KEY, 0, NULL, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, NULL, &key, NULL) != ERROR_SUCCESS) {
        return false;
    }
    DWORD option = TASK_BAR_OPTION_DEFAULT;
    DWORD size = sizeof(option);
    if (RegQueryValueExW(key, TASK_BAR_OPTION, NULL, NULL, reinterpret_cast<LPBYTE>(&option),
                         &size) != ERROR_SUCCESS) {
        // Set again because the failed query was given this variable as its buffer and may have
        // changed it.
        option = TASK_BAR_OPTION_DEFAULT;
        RegSetValueExW(key, TASK_BAR_OPTION, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&option),
                       sizeof(option));
    }
    RegCloseKey(key);
    return true;
}

// The work area. Should the query fail, the panes would be laid out in an empty rectangle, so
// the program takes what the shell's work area is at start: the screen below the task bar
// (below the panes' top when even the task bar cannot be measured).
void ReadWorkArea()
{
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &environment.workArea, 0)) {
        return;
    }
    RECT taskBar = {0, 0, 0, PANE_TOP};
    if (!GetWindowRect(environment.taskBar, &taskBar)) {
        taskBar.bottom = PANE_TOP;
    }
    // Relies on the task bar handle and screen size from DiscoverEnvironment. On a 240 x 320
    // screen with a task bar ending at 26, the result is {0, 26, 240, 320}.
    environment.workArea = {0, taskBar.bottom, environment.screenWidth, environment.screenHeight};
}

// SplashProc centres the dialog during this call, so the screen size must be known by now. Its
// timer message waits for the message loop, by which time CreateOwnWindows has made the
// FloatButton that the timer shows.
bool CreateSplash()
{
    HRSRC resource =
        FindResourceW(environment.appInstance, MAKEINTRESOURCEW(IDD_SPLASH), RT_DIALOG);
    if (resource == NULL) {
        return false;
    }
    HGLOBAL loaded = LoadResource(environment.appInstance, resource);
    if (loaded == NULL) {
        return false;
    }
    LPCDLGTEMPLATE dialogTemplate = static_cast<LPCDLGTEMPLATE>(LockResource(loaded));
    if (dialogTemplate == NULL) {
        return false;
    }
    return CreateDialogIndirectParamW(environment.appInstance, dialogTemplate,
                                      environment.MainWindow, SplashProc, 0) != NULL;
}

// Goes down from the desktop window by first child, twice. RefreshToday posts to the two inner
// windows, so a gap at either level fails the start.
bool FindTodayWindows()
{
    environment.desktopWindow = FindWindowW(L"DesktopExplorerWindow", L"Desktop");
    if (environment.desktopWindow == NULL) {
        return false;
    }
    environment.todayHost = GetWindow(environment.desktopWindow, GW_CHILD);
    if (environment.todayHost == NULL) {
        return false;
    }
    environment.todayView = GetWindow(environment.todayHost, GW_CHILD);
    return environment.todayView != NULL;
}

bool LoadMenus()
{
    environment.mainMenu = LoadMenuW(environment.appInstance, MAKEINTRESOURCEW(IDR_MAINMENU));
    if (environment.mainMenu == NULL) {
        return false;
    }
    environment.AppMenu = GetSubMenu(environment.mainMenu, 0);
    if (environment.AppMenu == NULL) {
        return false;
    }
    // Entry 0 must itself open a submenu; a plain command there yields null and fails the start.
    environment.SwitchToMenu = GetSubMenu(environment.AppMenu, 0);
    return environment.SwitchToMenu != NULL;
}

// Needs the work area for the bar's width and both private classes registered. None of the three
// windows has WS_VISIBLE, so they start hidden.
bool CreateOwnWindows()
{
    environment.SplitterBar = CreateWindowExW(
        WS_EX_NOACTIVATE, SPLITTER_CLASS, NULL, WS_POPUP, 0, SPLITTER_START_Y,
        environment.workArea.right, SPLITTER_HEIGHT, NULL, NULL, environment.appInstance, NULL);
    if (environment.SplitterBar == NULL) {
        return false;
    }
    // Its own WM_CREATE makes it top-level and moves it to its saved place.
    environment.FloatButton = CreateWindowExW(
        WS_EX_NOACTIVATE | WS_EX_TOPMOST, FLOAT_CLASS, NULL, WS_CHILD, 0, 0, FLOAT_BUTTON_SIZE,
        FLOAT_BUTTON_SIZE, environment.MainWindow, NULL, environment.appInstance, NULL);
    if (environment.FloatButton == NULL) {
        return false;
    }
    environment.SortBuffer =
        CreateWindowExW(0, L"COMBOBOX", NULL, WS_CHILD | CBS_SORT, 0, 0, 1, 1,
                        environment.MainWindow, NULL, environment.appInstance, NULL);
    return environment.SortBuffer != NULL;
}

// Runs after CreateOwnWindows because the watcher sends its reports to the FloatButton. A missing
// SIP button is accepted, but a missing SIP window makes InstallSipWatcher return false.
bool WatchSip()
{
    HWND sipButton = FindWindowW(L"MS_SIPBUTTON", L"MS_SIPBUTTON");
    HWND sipWindow = FindWindowW(L"SipWndClass", NULL);
    return InstallSipWatcher(sipWindow, sipButton);
}

bool IsPocketPcVersion(DWORD major, DWORD minor, bool anyMinor)
{
    OSVERSIONINFOW version;
    // GetVersionExW fails unless the structure's size is filled in first.
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExW(&version)) {
        return false;
    }
    if (version.dwMajorVersion != major || (!anyMinor && version.dwMinorVersion != minor)) {
        return false;
    }
    WCHAR platformType[PLATFORM_TYPE_BYTES / sizeof(WCHAR)];
    platformType[0] = 0;
    if (!SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof(platformType), platformType, 0)) {
        return false;
    }
    // Ends the string even if the system filled the whole buffer, so the comparison below cannot
    // run past it.
    platformType[PLATFORM_TYPE_BYTES / sizeof(WCHAR) - 1] = 0;
    return lstrcmpW(platformType, L"PocketPC") == 0;
}

// The screen's width or height. GetSystemMetrics answers 0 when it fails, which would lay the
// panes and the splash out on no screen at all; the screen's device context knows the size too.
int ScreenExtent(int metric, int capability)
{
    int extent = GetSystemMetrics(metric);
    if (extent > 0) {
        return extent;
    }
    HDC dc = GetDC(NULL);
    if (dc == NULL) {
        return 0;
    }
    extent = GetDeviceCaps(dc, capability);
    ReleaseDC(NULL, dc);
    return extent;
}

} // namespace

// Runs inside the main window's WM_CREATE: false makes that return -1, so the window is not
// created and WinMain ends without a message loop. The task bar handle found here also serves
// ReadWorkArea later.
bool DiscoverEnvironment()
{
    environment.screenWidth = ScreenExtent(SM_CXSCREEN, HORZRES);
    environment.screenHeight = ScreenExtent(SM_CYSCREEN, VERTRES);
    MakeUiFonts();
    environment.taskBar = FindWindowW(L"HHTaskBar", NULL);
    if (environment.taskBar == NULL) {
        return false;
    }
    return EnsureShellKey();
}

// The order matters: the work area and classes come before the windows that use them, and the
// Today windows before the search at the end. The first failing step ends the start.
bool CreateAppWindows()
{
    ReadWorkArea();
    if (!CreateSplash()) {
        return false;
    }
    if (!RegisterPrivateClasses()) {
        return false;
    }
    if (!RenderSplitterBitmap()) {
        return false;
    }
    if (!FindTodayWindows()) {
        return false;
    }
    if (!LoadMenus()) {
        return false;
    }
    if (!CreateOwnWindows()) {
        return false;
    }
    if (!WatchSip()) {
        return false;
    }
    // Not checked, unlike the steps above: the program also starts when there is no such window.
    environment.todayFaceWindow =
        FindDescendantByClass(environment.desktopWindow, L"pFaceTodayCLS");
    return true;
}

bool RegisterPrivateClasses()
{
    WNDCLASSW windowClass = {};
    windowClass.style = PRIVATE_CLASS_STYLE;
    windowClass.hInstance = environment.appInstance;
    windowClass.lpfnWndProc = SplitterProc;
    windowClass.lpszClassName = SPLITTER_CLASS;
    if (RegisterClassW(&windowClass) == 0) {
        return false;
    }
    // The same record is reused, so style and instance carry over and only the procedure and name
    // change.
    windowClass.lpfnWndProc = FloatProc;
    windowClass.lpszClassName = FLOAT_CLASS;
    return RegisterClassW(&windowClass) != 0;
}

// The starting window itself is not tested. If its first child A contains a match B and its second
// child C also matches, B is returned, since A's whole subtree is searched before C.
HWND FindDescendantByClass(HWND window, LPCWSTR className)
{
    for (HWND child = GetWindow(window, GW_CHILD); child != NULL;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // Holds 23 characters and the terminator, so a longer className can never match;
        // "pFaceTodayCLS" has 13.
        WCHAR name[CLASS_NAME_LENGTH];
        if (GetClassNameW(child, name, CLASS_NAME_LENGTH) > 0 && _wcsicmp(name, className) == 0) {
            return child;
        }
        HWND found = FindDescendantByClass(child, className);
        if (found != NULL) {
            return found;
        }
    }
    return NULL;
}

// Accepts any minor version; the 0 is ignored.
bool IsPocketPcCe3()
{
    return IsPocketPcVersion(3, 0, true);
}

bool IsPocketPcCe420()
{
    return IsPocketPcVersion(4, 20, false);
}

// Messages are posted, not sent, so the caller does not wait for the shell. If the version or
// platform query fails, both checks are false and the host branch is taken.
void RefreshToday()
{
    if (IsPocketPcCe3() || IsPocketPcCe420()) {
        PostMessageW(environment.todayView, TODAY_REFRESH_VIEW, 0, 0);
        return;
    }
    PostMessageW(environment.todayHost, TODAY_REFRESH_HOST, TODAY_REFRESH_CODE,
                 TODAY_REFRESH_TIMER);
    // Carries the same timer number as the message before it, so the host receives it as if that
    // timer had fired.
    PostMessageW(environment.todayHost, WM_TIMER, TODAY_REFRESH_TIMER, 0);
}
