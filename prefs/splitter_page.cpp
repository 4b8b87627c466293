// SplitterPageProc: the caption, its shadow, the four colour swatches, the gradient
// direction and the picture file of the splitter bar.
#include "prefs/splitter_page.h"

#include "app/environment.h"
#include "prefs/preferences.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "splitter/splitter_bitmap.h"

#include <aygshell.h>
#include <commctrl.h>
#include <commdlg.h>

namespace {

constexpr COLORREF PRESSED_SWATCH_COLOR = RGB(192, 0, 0);
constexpr int FOCUS_INSET = 4;

// An owner-drawn button showing one working colour.
struct Swatch {
    int id;
    COLORREF* color;
    HBRUSH* brush;
};

// Each row holds addresses into pageColors, not values, so drawing, clicking and cleanup see the
// colour and brush as they are at that moment.
const Swatch SWATCHES[] = {
    {IDC_START_SWATCH, &pageColors.workStartColor, &pageColors.startBrush},
    {IDC_STOP_SWATCH, &pageColors.workStopColor, &pageColors.stopBrush},
    {IDC_TEXT_SWATCH, &pageColors.workTextColor, &pageColors.textBrush},
    {IDC_CONTROL_SWATCH, &pageColors.workControlColor, &pageColors.controlBrush},
};

// The controls enabled only in picture mode, and those enabled only in gradient mode.
const int PICTURE_CONTROLS[] = {IDC_IMAGE_PATH, IDC_BROWSE};
const int GRADIENT_CONTROLS[] = {IDC_START_LABEL, IDC_START_SWATCH,    IDC_STOP_LABEL,
                                 IDC_STOP_SWATCH, IDC_DIRECTION_LABEL, IDC_VERTICAL,
                                 IDC_HORIZONTAL};

// Null means the id is no swatch. OnButtonClicked then tries its other buttons, and the two paint
// handlers return FALSE.
const Swatch* FindSwatch(int id)
{
    for (const Swatch& swatch : SWATCHES) {
        if (swatch.id == id) {
            return &swatch;
        }
    }
    return NULL;
}

void Tick(HWND page, int id, bool ticked)
{
    SendDlgItemMessageW(page, id, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void EnableItem(HWND page, int id, bool enabled)
{
    EnableWindow(GetDlgItem(page, id), enabled ? TRUE : FALSE);
}

void EnableCaptionControls(HWND page, bool enabled)
{
    EnableItem(page, IDC_CAPTION, enabled);
    EnableItem(page, IDC_TEXT_SHADOW, enabled);
}

// One flag drives both groups in opposite directions, so a single call leaves one group enabled
// and the other greyed.
void EnableModeControls(HWND page, bool pictureMode)
{
    for (int id : PICTURE_CONTROLS) {
        EnableItem(page, id, pictureMode);
    }
    for (int id : GRADIENT_CONTROLS) {
        EnableItem(page, id, !pictureMode);
    }
}

// The path must not be null, since its first character is read. The placeholder goes into the
// control only and never into the settings.
void ShowImagePath(HWND page, LPCWSTR path)
{
    SetDlgItemTextW(page, IDC_IMAGE_PATH, path[0] != L'\0' ? path : L"<No File Selected>");
}

// The "..." button: a picked picture is stored at once, not when the sheet is applied.
void PickSplitterImage(HWND page)
{
    // The dialog reads this buffer as its initial file name before writing the choice back, so it
    // has to be terminated beforehand.
    WCHAR path[IMAGE_PATH_LENGTH] = L"";
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = preferences.sheetWindow;
    // Description and pattern are separated by a zero and the list ends with two; the literal's
    // own terminator supplies the second.
    dialog.lpstrFilter = L"Graphic Images\0*.bmp;*.gif;*.jpg;*.jpeg\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = IMAGE_PATH_LENGTH;
    dialog.lpstrTitle = L"Select Splitter Image";
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    dialog.lpstrDefExt = L"bmp";
    // A cancelled or failed dialog returns FALSE and leaves both the stored path and the shown
    // text alone.
    if (GetOpenFileNameW(&dialog)) {
        GetSettings()->setImagePath(path);
        ShowImagePath(page, GetSettings()->getImagePath());
    }
}

void OnInitDialog(HWND page)
{
    preferences.splitterPage = page;
    FillSplitterPage(page);
}

void OnDestroy()
{
    // Frees the brushes made by FillSplitterPage or remade by OnSwatchClicked. The slots are
    // cleared so that no deleted handle stays in pageColors.
    for (const Swatch& swatch : SWATCHES) {
        DeleteObject(*swatch.brush);
        *swatch.brush = NULL;
    }
    preferences.splitterPage = NULL;
}

BOOL OnNotify(const NMHDR* notification)
{
    // Only a confirmed sheet sends PSN_APPLY. After a cancel the edited working colours are
    // dropped, while a picture already picked stays in the settings.
    if (notification->code == PSN_APPLY) {
        ApplyPreferences();
        preferences.splitterPage = NULL;
    }
    TrackCurrentPage(notification, &preferences.splitterPageCurrent);
    return FALSE;
}

// The system only borrows the returned brush to paint the button's background; pageColors goes on
// owning it.
BOOL OnControlColor(HWND control)
{
    const Swatch* swatch = FindSwatch(GetDlgCtrlID(control));
    return swatch != NULL ? BrushResult(*swatch->brush) : FALSE;
}

BOOL OnDrawItem(const DRAWITEMSTRUCT* item)
{
    const Swatch* swatch = FindSwatch(static_cast<int>(item->CtlID));
    if (swatch == NULL) {
        return FALSE;
    }
    bool pressed = (item->itemState & ODS_SELECTED) != 0;
    HPEN pen = pressed ? CreatePen(PS_SOLID, 2, PRESSED_SWATCH_COLOR)
                       : CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(item->hDC, pen);
    HGDIOBJ oldBrush = SelectObject(item->hDC, *swatch->brush);
    RECT frame = item->rcItem;
    // A two-pixel pen straddles the edge it follows, so the frame shrinks by one to keep the
    // outline inside the item: (0, 0, 40, 20) becomes (1, 1, 39, 19).
    if (pressed) {
        InflateRect(&frame, -1, -1);
    }
    Rectangle(item->hDC, frame.left, frame.top, frame.right, frame.bottom);
    // GDI objects must be out of the device context before they are deleted. The pen is local and
    // goes below; the brush belongs to pageColors and survives.
    SelectObject(item->hDC, oldPen);
    SelectObject(item->hDC, oldBrush);
    // DrawFocusRect inverts the pixels already there, so it has to follow the fill.
    if ((item->itemState & ODS_FOCUS) != 0) {
        RECT focus = item->rcItem;
        InflateRect(&focus, -FOCUS_INSET, -FOCUS_INSET);
        DrawFocusRect(item->hDC, &focus);
    }
    DeleteObject(pen);
    return TRUE;
}

// Raises the on-screen keyboard while the caption box has the focus and lowers it afterwards.
// Other edit notifications, such as EN_CHANGE, fall through unused.
void OnCaptionCommand(HWND box, UINT code)
{
    if (code == EN_SETFOCUS) {
        SHSipPreference(box, SIP_UP);
    } else if (code == EN_KILLFOCUS) {
        SHSipPreference(box, SIP_FORCEDOWN);
    }
}

// Runs the chooser for a swatch; its brush is made anew even after a cancel.
void OnSwatchClicked(const Swatch& swatch)
{
    PickColor(swatch.color);
    // Painting uses the brush and not the COLORREF, so without a new brush the swatch would keep
    // showing the old colour.
    DeleteObject(*swatch.brush);
    *swatch.brush = CreateSolidBrush(*swatch.color);
}

void OnButtonClicked(HWND page, int id, HWND control)
{
    SHSipPreference(control, SIP_FORCEDOWN);
    SetFocus(NULL);
    // Raised before any dialog can open: the chooser takes the activation from the page, and
    // WM_ACTIVATE would otherwise count as leaving the sheet and press OK.
    preferences.pageDialogOpen = true;
    const Swatch* swatch = FindSwatch(id);
    if (swatch != NULL) {
        OnSwatchClicked(*swatch);
    } else if (id == IDC_USE_CAPTION) {
        EnableCaptionControls(page, IsItemTicked(page, IDC_USE_CAPTION));
    } else if (id == IDC_BACKGROUND_BITMAP || id == IDC_COLOR_GRADIENT) {
        // Turns a tick on either mode button into one picture-mode flag: a ticked gradient button
        // gives false, which enables the gradient controls.
        bool ticked = IsItemTicked(page, id);
        EnableModeControls(page, id == IDC_BACKGROUND_BITMAP ? ticked : !ticked);
    } else if (id == IDC_BROWSE) {
        PickSplitterImage(page);
    } else {
        // Other buttons, such as the direction pair or the shadow box, need no follow-up; lowering
        // the flag here skips the repaint below.
        preferences.pageDialogOpen = false;
    }
    if (preferences.pageDialogOpen) {
        InvalidateRect(control, NULL, FALSE);
        UpdateWindow(page);
        preferences.pageDialogOpen = false;
    }
}

BOOL OnCommand(HWND page, WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    // The caption is picked out by id first because its codes are edit notifications; from the
    // other controls only BN_CLICKED matters.
    if (id == IDC_CAPTION) {
        OnCaptionCommand(control, code);
    } else if (code == BN_CLICKED) {
        OnButtonClicked(page, id, control);
    }
    return TRUE;
}

} // namespace

// Copies the settings into the controls and pageColors, so later colour edits touch only the
// working copies. It creates four brushes, which OnDestroy frees.
void FillSplitterPage(HWND page)
{
    const Settings* settings = GetSettings();
    SetItemBoldFont(page, IDC_PAGE_TITLE);
    SetItemFont(page, IDC_USE_CAPTION);
    Tick(page, IDC_USE_CAPTION, settings->getUseCaption());

    HWND caption = SetItemBoldFont(page, IDC_CAPTION);
    // Leaves room for the terminating zero: with CAPTION_LENGTH at 16, the user can type 15
    // characters, which is all setCaption keeps.
    SendMessageW(caption, EM_LIMITTEXT, CAPTION_LENGTH - 1, 0);
    SetWindowTextW(caption, settings->getCaption());

    Tick(page, IDC_TEXT_SHADOW, settings->getTextShadow());
    EnableCaptionControls(page, settings->getUseCaption());

    SetItemFont(page, IDC_TEXT_SHADOW);
    SetItemBoldFont(page, IDC_COLORS_TITLE);
    SetItemFont(page, IDC_TEXT_LABEL);
    SetItemFont(page, IDC_CONTROLS_LABEL);
    SetItemFont(page, IDC_BACKGROUND_BITMAP);
    SetItemBoldFont(page, IDC_IMAGE_PATH);
    ShowImagePath(page, settings->getImagePath());

    const int regularItems[] = {IDC_COLOR_GRADIENT,  IDC_START_LABEL, IDC_STOP_LABEL,
                                IDC_DIRECTION_LABEL, IDC_VERTICAL,    IDC_HORIZONTAL};
    for (int id : regularItems) {
        SetItemFont(page, id);
    }

    // The mode comes unchecked from the registry. Any value but COLOR_PICTURE counts as gradient,
    // so one of the two buttons is ticked whatever was stored; the axis below works likewise.
    bool pictureMode = settings->getColorMode() == COLOR_PICTURE;
    Tick(page, pictureMode ? IDC_BACKGROUND_BITMAP : IDC_COLOR_GRADIENT, true);
    EnableModeControls(page, pictureMode);
    Tick(page, settings->getColorAxis() == AXIS_VERTICAL ? IDC_VERTICAL : IDC_HORIZONTAL, true);

    pageColors.workControlColor = settings->getControlColor();
    pageColors.workStartColor = settings->getStartColor();
    pageColors.workStopColor = settings->getStopColor();
    pageColors.workTextColor = settings->getTextColor();
    pageColors.controlBrush = CreateSolidBrush(pageColors.workControlColor);
    pageColors.startBrush = CreateSolidBrush(pageColors.workStartColor);
    pageColors.stopBrush = CreateSolidBrush(pageColors.workStopColor);
    pageColors.textBrush = CreateSolidBrush(pageColors.workTextColor);
}

BOOL CALLBACK SplitterPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInitDialog(page); return TRUE;
    case WM_PAINT: PaintHeaderLine(page); return TRUE;
    case WM_CTLCOLORSTATIC:
        return PageTitleColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLORBTN: return OnControlColor(reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM: return OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_NOTIFY: return OnNotify(reinterpret_cast<const NMHDR*>(lParam));
    // With the page current and the colour chooser open, the second argument is false and the
    // sheet stays; with no dialog open, losing the activation closes it.
    case WM_ACTIVATE:
        CloseSheetOnDeactivation(wParam,
                                 preferences.splitterPageCurrent && !preferences.pageDialogOpen);
        return FALSE;
    case WM_DESTROY: OnDestroy(); return FALSE;
    case WM_COMMAND: return OnCommand(page, wParam, lParam);
    }
    return FALSE;
}
