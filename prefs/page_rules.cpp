// What the pages share: their fonts, their heading, and the rule that closes the sheet when
// the user leaves it for another program.
#include "prefs/preferences.h"

#include "app/environment.h"
#include "resources/resource.h"

#include <commctrl.h>

namespace {

constexpr COLORREF TITLE_TEXT_COLOR = RGB(0, 0, 192);
// The heading line, in pixels from the top of the page's client area.
constexpr int HEADER_LINE_Y = 25;

HWND SetItemFontTo(HWND dialog, int id, HFONT font)
{
    HWND control = GetDlgItem(dialog, id);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

} // namespace

HWND SetItemFont(HWND dialog, int id)
{
    return SetItemFontTo(dialog, id, environment.uiFont);
}

HWND SetItemBoldFont(HWND dialog, int id)
{
    return SetItemFontTo(dialog, id, environment.uiBoldFont);
}

bool IsItemTicked(HWND dialog, int id)
{
    return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void PaintHeaderLine(HWND page)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(page, &paint);
    RECT client = {0, 0, 0, 0};
    GetClientRect(page, &client);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    POINT line[2] = {{0, HEADER_LINE_Y}, {client.right, HEADER_LINE_Y}};
    Polyline(dc, line, 2);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    EndPaint(page, &paint);
}

BOOL PageTitleColor(HDC dc, HWND control)
{
    if (GetDlgCtrlID(control) != IDC_PAGE_TITLE) {
        return FALSE;
    }
    SetTextColor(dc, TITLE_TEXT_COLOR);
    return WhiteBrushResult();
}

BOOL BrushResult(HBRUSH brush)
{
    // A dialog procedure hands a WM_CTLCOLOR* brush back in its BOOL result.
    return static_cast<BOOL>(reinterpret_cast<INT_PTR>(brush));
}

BOOL WhiteBrushResult()
{
    return BrushResult(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void CloseSheetOnDeactivation(WPARAM activateState, bool pageCurrent)
{
    if (LOWORD(activateState) == WA_INACTIVE && pageCurrent) {
        PostMessageW(preferences.sheetWindow, PSM_PRESSBUTTON, PSBTN_OK, 0);
    }
}

void TrackCurrentPage(const NMHDR* notification, bool* pageCurrent)
{
    if (notification->code == PSN_SETACTIVE) {
        *pageCurrent = true;
    } else if (notification->code == PSN_KILLACTIVE) {
        *pageCurrent = false;
    }
}
