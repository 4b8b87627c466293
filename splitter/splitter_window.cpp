// SplitterProc: the bar between the panes. It paints its pre-rendered image, applies a
// preset for a press on one of the five buttons at its right end and is dragged elsewhere.
#include "splitter/splitter_window.h"

#include "app/environment.h"
#include "app/message_point.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "splitter/splitter_bitmap.h"

#include <aygshell.h>

namespace {

POINT BarCornerAtPress()
{
    POINT corner = {barDrag.barRectAtPress.left, barDrag.barRectAtPress.top};
    return corner;
}

// The bar's corner while the stylus holds it where it was pressed.
POINT CornerUnderStylus(POINT stylus)
{
    POINT corner = {stylus.x - barDrag.barGrabOffset.x, stylus.y - barDrag.barGrabOffset.y};
    return corner;
}

void OnCreate(HWND window)
{
    SetWindowTextW(window, L"Tandemo");
}

void OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    BitBlt(dc, 0, 0, environment.screenWidth, SPLITTER_HEIGHT, renderedImages.barDC, 0, 0, SRCCOPY);
    EndPaint(window, &paint);
}

// A swap with one empty pane first sends the splitter to the far end, so that the window
// that changes sides fills the screen.
void SwapIntoEmptyPane(SplitPreset farPreset)
{
    ApplySplitPreset(farPreset, false);
    SwapPanes(layout.splitterPos.y, true);
}

void PressButtonZone(SplitPreset preset)
{
    bool topHeld = topPane.window != NULL;
    bool bottomHeld = bottomPane.window != NULL;
    if (preset == SPLIT_SWAP && !topHeld) {
        SwapIntoEmptyPane(SPLIT_BOTTOM);
        return;
    }
    if (preset == SPLIT_SWAP && !bottomHeld) {
        SwapIntoEmptyPane(SPLIT_TOP);
        return;
    }
    if (!topHeld || !bottomHeld) {
        return;
    }
    // Restore remembers afterwards, so a second restore goes back to where the first began.
    if (preset != SPLIT_RESTORE) {
        RememberSplitterPos(BarCornerAtPress());
    }
    if (preset == SPLIT_SWAP) {
        SwapPanes(barDrag.swapY, true);
    } else {
        ApplySplitPreset(preset, true);
    }
    if (preset == SPLIT_RESTORE) {
        RememberSplitterPos(BarCornerAtPress());
    }
}

void StartDrag(POINT press)
{
    if (topPane.window == NULL || bottomPane.window == NULL) {
        return;
    }
    RestackPanes();
    RememberSplitterPos(BarCornerAtPress());
    barDrag.splitterDragging = true;
    SetSplitterPos(CornerUnderStylus(press));
}

void OnStylusDown(HWND window)
{
    GetWindowRect(window, &barDrag.barRectAtPress);
    POINT press = MessagePoint();
    // The very first press has no splitter y before it to swap at, and takes its own.
    barDrag.swapY = barDrag.swapY == 0 ? press.y : layout.splitterPos.y;
    barDrag.barGrabOffset = press;
    ScreenToClient(window, &barDrag.barGrabOffset);

    // Refused while the SIP is up: a tap meant for the SIP, which may lie right below the bar,
    // must not move the panes.
    if (IsSipShown()) {
        return;
    }
    if (!PtInRect(&barDrag.barRectAtPress, press)) {
        return;
    }
    // Held until the button-up, whether or not the press does anything.
    SetCapture(window);
    int zone = ButtonZoneAt(barDrag.barGrabOffset.x, environment.screenWidth);
    if (zone != 0) {
        PressButtonZone(ZonePreset(zone));
    } else {
        StartDrag(press);
    }
}

void OnStylusMove()
{
    if (!barDrag.splitterDragging) {
        return;
    }
    POINT point = MessagePoint();
    SetSplitterPos(CornerUnderStylus(point));
    LayoutPanes(true);
}

void OnStylusUp(HWND window)
{
    ReleaseCapture();
    if (!barDrag.splitterDragging) {
        return;
    }
    InvalidateRect(window, NULL, FALSE);
    UpdateWindow(window);
    barDrag.splitterDragging = false;
    barDrag.splitterMovedByUser = true;
}

} // namespace

void ForgetSplitterMove()
{
    barDrag.splitterMovedByUser = false;
}

int ButtonZoneAt(int clientX, int barWidth)
{
    for (int zone = 1; zone <= BUTTON_ZONE_COUNT; ++zone) {
        if (clientX > barWidth - BUTTON_ZONE_WIDTH * zone) {
            return zone;
        }
    }
    return 0;
}

SplitPreset ZonePreset(int zone)
{
    // From the right end: top, bottom, restore, middle, swap.
    static const SplitPreset kZonePresets[BUTTON_ZONE_COUNT] = {
        SPLIT_TOP, SPLIT_BOTTOM, SPLIT_RESTORE, SPLIT_MIDDLE, SPLIT_SWAP};
    return kZonePresets[zone - 1];
}

bool IsSipShown()
{
    SIPINFO info = {};
    info.cbSize = sizeof(info);
    if (!SHSipInfo(SPI_GETSIPINFO, 0, &info, 0)) {
        return false;
    }
    return (info.fdwFlags & SIPF_ON) != 0;
}

LRESULT CALLBACK SplitterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: OnCreate(window); break;
    case WM_PAINT: OnPaint(window); break;
    case WM_LBUTTONDOWN: OnStylusDown(window); break;
    case WM_MOUSEMOVE: OnStylusMove(); break;
    case WM_LBUTTONUP: OnStylusUp(window); break;
    }
    // Every message answers 0 and none reaches DefWindowProcW: the bar paints and handles the
    // stylus itself, and it is never to be activated, erased or closed by the default handling.
    return 0;
}
