// ShowPreferences: the full-screen sheet of the General, Splitter and About pages.
#include "prefs/preferences.h"

#include "app/environment.h"
#include "prefs/splitter_page.h"
#include "resources/resource.h"

#include <aygshell.h>
#include <commctrl.h>

namespace {

constexpr int PAGE_COUNT = 3;

// The empty menu bar under the sheet, where a Pocket PC sheet has its own.
void CreateEmptyMenuBar(HWND sheet)
{
    SHMENUBARINFO menuBar = {};
    menuBar.cbSize = sizeof(menuBar);
    menuBar.hwndParent = sheet;
    menuBar.dwFlags = SHCMBF_EMPTYBAR;
    menuBar.hInstRes = environment.appInstance;
    SHCreateMenuBar(&menuBar);
}

void OnSheetInitialized(HWND sheet)
{
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    SetWindowLongW(tabs, GWL_STYLE, GetWindowLongW(tabs, GWL_STYLE) | TCS_BOTTOM);
    SetWindowTextW(sheet, L"Tandemo");
    preferences.sheetWindow = sheet;
    CreateEmptyMenuBar(sheet);
}

} // namespace

int CALLBACK PrefsSheetCallback(HWND sheet, UINT message, LPARAM lParam)
{
    switch (message) {
    case PSCB_INITIALIZED: OnSheetInitialized(sheet); return 0;
    // Asks for the Pocket PC form of the sheet.
    case PSCB_GETVERSION: return COMCTL32_VERSION;
    }
    return 0;
}

INT_PTR ShowPreferences()
{
    // Every page is made with the sheet (PSP_PREMATURE): the Splitter page's apply step
    // reads the General page's boxes, whichever pages the user visited.
    PROPSHEETPAGEW page = {};
    page.dwSize = sizeof(page);
    page.dwFlags = PSP_USETITLE | PSP_HASHELP | PSP_PREMATURE;
    page.hInstance = environment.appInstance;

    HPROPSHEETPAGE pages[PAGE_COUNT];
    page.pszTemplate = MAKEINTRESOURCEW(IDD_GENERAL_PAGE);
    page.pszTitle = L"General";
    page.pfnDlgProc = GeneralPageProc;
    pages[0] = CreatePropertySheetPageW(&page);
    page.pszTemplate = MAKEINTRESOURCEW(IDD_SPLITTER_PAGE);
    page.pszTitle = L"Splitter";
    page.pfnDlgProc = SplitterPageProc;
    pages[1] = CreatePropertySheetPageW(&page);
    page.pszTemplate = MAKEINTRESOURCEW(IDD_ABOUT_PAGE);
    page.pszTitle = L"About";
    page.pfnDlgProc = AboutPageProc;
    pages[2] = CreatePropertySheetPageW(&page);

    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_USECALLBACK | PSH_MAXIMIZE;
    header.hInstance = environment.appInstance;
    header.nPages = PAGE_COUNT;
    header.nStartPage = 0;
    header.phpage = pages;
    header.pfnCallback = PrefsSheetCallback;
    return PropertySheetW(&header);
}
