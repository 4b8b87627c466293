// The About page: the banner on white, and Help, which opens the help file and closes the
// sheet as OK does, so the changes made on the other pages are kept.
#include "prefs/preferences.h"

#include "resources/resource.h"

#include <commctrl.h>

namespace {

constexpr int HELP_COMMAND_LENGTH = 64;

void OnHelp()
{
    // CreateProcessW may write into its command line, so it gets a copy of its own.
    WCHAR commandLine[HELP_COMMAND_LENGTH] = L"file:Tandemo.htm#Main_Contents";
    CreateProcessW(L"peghelp.exe", commandLine, NULL, NULL, FALSE, 0, NULL, NULL, NULL, NULL);
    PostMessageW(preferences.sheetWindow, PSM_PRESSBUTTON, PSBTN_OK, 0);
}

BOOL OnCommand(WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_HELP_BUTTON || HIWORD(wParam) != BN_CLICKED) {
        return FALSE;
    }
    OnHelp();
    return TRUE;
}

} // namespace

BOOL CALLBACK AboutPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: SetItemFont(page, IDC_HELP_BUTTON); return TRUE;
    case WM_CTLCOLORDLG: return WhiteBrushResult();
    case WM_NOTIFY:
        TrackCurrentPage(reinterpret_cast<const NMHDR*>(lParam), &preferences.aboutPageCurrent);
        return FALSE;
    case WM_ACTIVATE: CloseSheetOnDeactivation(wParam, preferences.aboutPageCurrent); return FALSE;
    case WM_COMMAND: return OnCommand(wParam);
    }
    return FALSE;
}
