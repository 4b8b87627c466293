// The General page: four behaviour switches. The boxes toggle themselves; ApplyPreferences
// reads them when the sheet closes with OK.
#include "prefs/preferences.h"

#include "resources/resource.h"
#include "settings/settings.h"

namespace {

void OnInitDialog(HWND page)
{
    // ApplyPreferences reads the boxes through this handle and skips the page while it is NULL.
    preferences.generalPage = page;
    FillGeneralPage(page);
}

void OnDestroy()
{
    preferences.generalPage = NULL;
}

void SetBox(HWND page, int id, bool ticked)
{
    // SetItemFont returns the control's handle, which saves a second lookup for the check message.
    HWND box = SetItemFont(page, id);
    SendMessageW(box, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

} // namespace

void FillGeneralPage(HWND page)
{
    const Settings* settings = GetSettings();
    SetItemBoldFont(page, IDC_PAGE_TITLE);
    SetBox(page, IDC_EYE_ANIMATION, settings->getEyeAnimation());
    SetBox(page, IDC_SIP_AUTOSIZE, settings->getSipAutosize());
    SetBox(page, IDC_AUTO_CAPTURE, settings->getAutoCapture());
    SetBox(page, IDC_WINDOW_AUTOSIZE, settings->getWindowAutosize());
}

BOOL CALLBACK GeneralPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInitDialog(page); return TRUE;
    // PaintHeaderLine makes its own BeginPaint and EndPaint pair, so TRUE keeps the dialog manager
    // from handling the message again.
    case WM_PAINT: PaintHeaderLine(page); return TRUE;
    case WM_CTLCOLORSTATIC:
        // The result is a brush handle for the title; for other controls it is FALSE, which leaves
        // them their default colours.
        return PageTitleColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY: OnDestroy(); return FALSE;
    }
    return FALSE;
}
