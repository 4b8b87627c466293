// The modal preferences sheet and what its three pages share: the sheet and page windows,
// which page is current, and the page heading and deactivation rules.
#pragma once

#include <windows.h>

// What the sheet and its pages share, kept for the life of the program.
struct Preferences {
    // The running sheet's window; the target of the pages' OK press and the file dialog's owner.
    HWND sheetWindow = NULL;
    // The page windows; null once the page is destroyed, so nothing reads a stale handle.
    HWND generalPage = NULL;
    HWND splitterPage = NULL;
    // Which page is current. Both start true and keep their values from one opening to the next.
    bool splitterPageCurrent = true;
    bool aboutPageCurrent = true;
    // The Splitter page is handling a click or has the colour or file dialog open.
    bool pageDialogOpen = false;
};

extern Preferences preferences;

// Builds the three pages, runs the sheet and returns PropertySheetW's result once it closed.
INT_PTR ShowPreferences();
int CALLBACK PrefsSheetCallback(HWND sheet, UINT message, LPARAM lParam);

BOOL CALLBACK GeneralPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void FillGeneralPage(HWND page);
BOOL CALLBACK AboutPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Give a control uiFont or uiBoldFont (redrawing it); return the control.
HWND SetItemFont(HWND dialog, int id);
HWND SetItemBoldFont(HWND dialog, int id);
// The check box or radio button is ticked (BM_GETCHECK answers BST_CHECKED).
bool IsItemTicked(HWND dialog, int id);

// The page heading: a black line under the dark blue "Preferences" title.
void PaintHeaderLine(HWND page);
// A WM_CTLCOLOR* answer of a dialog procedure: the brush, in its BOOL result.
BOOL BrushResult(HBRUSH brush);
BOOL WhiteBrushResult();
// WM_CTLCOLORSTATIC of a page with a title: dark blue on white for the title, else FALSE.
BOOL PageTitleColor(HDC dc, HWND control);
// The deactivation rule: a current page that loses the foreground presses the sheet's OK.
void CloseSheetOnDeactivation(WPARAM activateState, bool pageCurrent);
// Notifications that track whether a page is current.
void TrackCurrentPage(const NMHDR* notification, bool* pageCurrent);
