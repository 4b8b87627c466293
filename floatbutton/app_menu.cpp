// The application menu as it opens at a tap: every entry brought up to date from the panes,
// the window in front and the running applications.
#include "floatbutton/app_menu.h"

#include "app/environment.h"
#include "floatbutton/float_window.h"
#include "panes/pane_slot.h"
#include "prefs/preferences.h"
#include "resources/resource.h"

#include <strsafe.h>

namespace {

constexpr int CAPTURE_MENU_POSITION = 3;
constexpr int RELEASE_MENU_POSITION = 4;
// Class names and titles of Switch To candidates are read with this limit.
constexpr int SWITCH_TEXT_LENGTH = 32;
// The highest command identifier WM_COMMAND can carry.
constexpr UINT LAST_SWITCH_TO_ID = 0xFFFF;
// A Release entry reads "Release [title]": ten characters besides the title.
constexpr int RELEASE_TITLE_LIMIT = MENU_TEXT_LENGTH - 1 - 10;
constexpr int RELEASE_TITLE_CUT = RELEASE_TITLE_LIMIT - 3;

// The program's own windows and the shell's helpers never appear under Switch To. The names
// are compared exactly, and FAKEIMUI is spelt as Switch To has always matched it (the
// related-window search has FAKEIMEUI).
const LPCWSTR kHiddenSwitchClasses[] = {L"Tandemo",     L"TDSplitter",   L"MS_SIPBUTTON",
                                        L"menu_worker", L"FAKEIMUI",     L"HHTaskBar",
                                        L"MSPOutlook",  L"CursorWindow", L"Ime"};

void ReadReleaseTitle(HWND window)
{
    menuState.titleText[0] = 0;
    for (HWND w = window; w != NULL; w = GetParent(w)) {
        if (GetWindowTextW(w, menuState.titleText, MENU_TEXT_LENGTH) > 0) {
            break;
        }
        menuState.titleText[0] = 0;
    }
    if (menuState.titleText[0] == 0) {
        StringCchCopyW(menuState.titleText, MENU_TEXT_LENGTH, L"<untitled>");
    } else if (lstrcmpW(menuState.titleText, L"Desktop") == 0) {
        StringCchCopyW(menuState.titleText, MENU_TEXT_LENGTH, L"Today");
    } else if (lstrlenW(menuState.titleText) > RELEASE_TITLE_LIMIT) {
        // Long titles are cut with an ellipsis so that the entry keeps its closing bracket.
        StringCchCopyW(menuState.titleText + RELEASE_TITLE_CUT,
                       MENU_TEXT_LENGTH - RELEASE_TITLE_CUT, L"...");
    }
}

void FillSwitchToMenu()
{
    while (DeleteMenu(environment.SwitchToMenu, 0, MF_BYPOSITION)) {
    }
    EnumWindows(CollectSwitchTarget, 0);

    int count = static_cast<int>(SendMessageW(environment.SortBuffer, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        LRESULT length = SendMessageW(environment.SortBuffer, CB_GETLBTEXTLEN, index, 0);
        if (length < 0 || length >= MENU_TEXT_LENGTH) {
            continue;
        }
        if (SendMessageW(environment.SortBuffer, CB_GETLBTEXT, index,
                         reinterpret_cast<LPARAM>(menuState.menuText)) == CB_ERR) {
            continue;
        }
        ULONG_PTR target =
            static_cast<ULONG_PTR>(SendMessageW(environment.SortBuffer, CB_GETITEMDATA, index, 0));
        // Identifiers are never reused within an opening; past the 16 bits of a command they
        // start again at the first Switch To identifier, as older items are gone by then.
        if (menuState.nextSwitchToId > LAST_SWITCH_TO_ID) {
            menuState.nextSwitchToId = IDM_SWITCH_TO_NONE;
        }
        AppendMenuW(environment.SwitchToMenu, MF_STRING, menuState.nextSwitchToId,
                    menuState.menuText);
        MENUITEMINFOW item = {};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_DATA;
        item.dwItemData = target;
        SetMenuItemInfoW(environment.SwitchToMenu, menuState.nextSwitchToId, FALSE, &item);
        ++menuState.nextSwitchToId;
    }
    SendMessageW(environment.SortBuffer, CB_RESETCONTENT, 0, 0);
}

} // namespace

bool IsCapturable(HWND window)
{
    return window != NULL && window != environment.SplitterBar &&
           window != preferences.splitterPage && window != topPane.window &&
           window != bottomPane.window && !IsDialogLike(window);
}

void AddReleaseEntry(HWND window, HMENU releaseMenu, bool isTop)
{
    bool held = window != NULL;
    if (held) {
        ReadReleaseTitle(window);
    } else {
        StringCchCopyW(menuState.titleText, MENU_TEXT_LENGTH, L"Empty");
    }
    StringCchPrintfW(menuState.menuText, MENU_TEXT_LENGTH, L"Release [%s]", menuState.titleText);

    HMENU captureMenu = GetSubMenu(environment.AppMenu, CAPTURE_MENU_POSITION);
    CheckMenuItem(captureMenu, isTop ? IDM_CAPTURE_TOP : IDM_CAPTURE_BOTTOM,
                  MF_BYCOMMAND | (held ? MF_CHECKED : MF_UNCHECKED));
    AppendMenuW(releaseMenu, MF_STRING | (held ? MF_ENABLED : MF_GRAYED),
                isTop ? IDM_RELEASE_TOP : IDM_RELEASE_BOTTOM, menuState.menuText);
}

BOOL CALLBACK CollectSwitchTarget(HWND window, LPARAM lParam)
{
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    if ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ABOVESTARTUP) != 0) {
        return TRUE;
    }
    WCHAR className[SWITCH_TEXT_LENGTH];
    if (GetClassNameW(window, className, SWITCH_TEXT_LENGTH) <= 0) {
        return TRUE;
    }
    for (LPCWSTR hidden : kHiddenSwitchClasses) {
        if (lstrcmpW(className, hidden) == 0) {
            return TRUE;
        }
    }
    WCHAR title[SWITCH_TEXT_LENGTH];
    if (GetWindowTextW(window, title, SWITCH_TEXT_LENGTH) <= 0) {
        HWND parent = GetParent(window);
        if (parent == NULL || GetWindowTextW(parent, title, SWITCH_TEXT_LENGTH) <= 0) {
            return TRUE;
        }
    }
    if (lstrcmpW(title, L"Desktop") == 0) {
        StringCchCopyW(title, SWITCH_TEXT_LENGTH, L"Today");
    }
    // The frontmost window of a title is listed; later ones of the same title are dropped.
    if (SendMessageW(environment.SortBuffer, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(title)) == CB_ERR) {
        LRESULT index =
            SendMessageW(environment.SortBuffer, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
        if (index >= 0) {
            SendMessageW(environment.SortBuffer, CB_SETITEMDATA, index,
                         reinterpret_cast<LPARAM>(window));
        }
    }
    return TRUE;
}

void UpdateAppMenu(HWND foreground)
{
    bool anyHeld = topPane.window != NULL || bottomPane.window != NULL;
    EnableMenuItem(environment.AppMenu, IDM_SHOW_APPLICATIONS,
                   MF_BYCOMMAND | (anyHeld ? MF_ENABLED : MF_GRAYED));

    HMENU releaseMenu = GetSubMenu(environment.AppMenu, RELEASE_MENU_POSITION);
    RemoveMenu(releaseMenu, 0, MF_BYPOSITION);
    RemoveMenu(releaseMenu, 0, MF_BYPOSITION);
    AddReleaseEntry(topPane.window, releaseMenu, true);
    AddReleaseEntry(bottomPane.window, releaseMenu, false);

    HMENU captureMenu = GetSubMenu(environment.AppMenu, CAPTURE_MENU_POSITION);
    UINT captureState = IsCapturable(foreground) ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(captureMenu, IDM_CAPTURE_TOP, MF_BYCOMMAND | captureState);
    EnableMenuItem(captureMenu, IDM_CAPTURE_BOTTOM, MF_BYCOMMAND | captureState);

    FillSwitchToMenu();
}

void ShowAppMenu(HWND floatButton)
{
    UpdateAppMenu(GetForegroundWindow());

    // Centred under the eye, hanging below it.
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(floatButton, &rect);
    TrackPopupMenuEx(environment.AppMenu, TPM_CENTERALIGN, rect.left + FLOAT_BUTTON_SIZE / 2,
                     rect.bottom, floatButton, NULL);
}
