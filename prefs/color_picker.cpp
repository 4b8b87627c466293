// PickColor: the platform's colour chooser, restyled by its hook to fit the handheld's
// screen, on one of the Splitter page's working colours.
#include "prefs/splitter_page.h"

#include "app/environment.h"
#include "prefs/preferences.h"

#include <aygshell.h>
#include <commdlg.h>

namespace {

// The custom colours offered at every opening, whatever was changed there before.
const COLORREF CUSTOM_PALETTE[CUSTOM_COLOR_COUNT] = {
    RGB(255, 55, 25), RGB(128, 186, 21),  RGB(0, 98, 88),  RGB(155, 12, 212),
    RGB(64, 120, 0),  RGB(255, 0, 123),   RGB(124, 0, 0),  RGB(0, 166, 121),
    RGB(0, 122, 0),   RGB(51, 52, 0),     RGB(0, 0, 100),  RGB(212, 100, 100),
    RGB(54, 54, 98),  RGB(192, 123, 255), RGB(203, 2, 45), RGB(12, 77, 205),
};

// The chooser's frame and sizes are those of a desktop dialog: the hook trims the frame,
// keeps the dialog from being dragged and moves it to the middle of the screen.
constexpr LONG REMOVED_STYLE = WS_SYSMENU | DS_MODALFRAME;
constexpr LONG REMOVED_EX_STYLE = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTEXTHELP;
constexpr LONG ADDED_EX_STYLE = WS_EX_NODRAG;
constexpr int WIDTH_TRIM = 6;
constexpr int HEIGHT_GROWTH = 16;

// The offset that centres `size` on `screenSize`, held so the dialog stays on the screen.
int CentredOnScreen(int size, int screenSize)
{
    int offset = (screenSize - size) / 2;
    if (offset + size > screenSize) {
        offset = screenSize - size;
    }
    return offset < 0 ? 0 : offset;
}

void OnInitColorDialog(HWND dialog)
{
    LONG style = GetWindowLongW(dialog, GWL_STYLE);
    LONG exStyle = GetWindowLongW(dialog, GWL_EXSTYLE);
    SetCursor(NULL);
    SHSipPreference(dialog, SIP_FORCEDOWN);
    style &= ~REMOVED_STYLE;
    exStyle = (exStyle & ~REMOVED_EX_STYLE) | ADDED_EX_STYLE;
    SetWindowLongW(dialog, GWL_STYLE, style);
    SetWindowLongW(dialog, GWL_EXSTYLE, exStyle);

    RECT client = {0, 0, 0, 0};
    GetClientRect(dialog, &client);
    int width = client.right - client.left - WIDTH_TRIM;
    int height = client.bottom - client.top + HEIGHT_GROWTH;
    int x = CentredOnScreen(width, environment.screenWidth);
    int y = CentredOnScreen(height, environment.screenHeight);
    SetWindowTextW(dialog, L"Colors for Tandemo");
    SetWindowPos(dialog, HWND_TOPMOST, x, y, width, height, 0);
}

} // namespace

UINT_PTR CALLBACK ColorDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        OnInitColorDialog(dialog);
    }
    // The chooser's own handling always goes on.
    return FALSE;
}

void PickColor(COLORREF* color)
{
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        pageColors.CustomColors[i] = CUSTOM_PALETTE[i];
    }
    CHOOSECOLOR chooser = {};
    chooser.lStructSize = sizeof(chooser);
    chooser.hwndOwner = preferences.splitterPage;
    chooser.rgbResult = *color;
    chooser.lpCustColors = pageColors.CustomColors;
    chooser.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_ANYCOLOR;
    chooser.lpfnHook = ColorDialogHook;
    EnableWindow(preferences.splitterPage, FALSE);
    ChooseColor(&chooser);
    EnableWindow(preferences.splitterPage, TRUE);
    // After a cancel the record still holds the colour it started with.
    *color = chooser.rgbResult;
}
