// The splitter bar window: painting, the five preset buttons and dragging.
#pragma once

#include <windows.h>

#include "panes/layout.h"

const WCHAR SPLITTER_CLASS[] = L"TDSplitter";

// The five preset buttons at the bar's right end, each this wide.
constexpr int BUTTON_ZONE_WIDTH = 18;
constexpr int BUTTON_ZONE_COUNT = 5;
// The bar is made here, at the lowest splitter of a 240 x 320 screen; the first layout moves it.
constexpr int SPLITTER_START_Y = 280;

// A press on the bar and the drag it may start.
struct BarDrag {
    // A drag of the bar is under way.
    bool splitterDragging = false;
    // The user has ended a drag since the last Release command cleared it.
    bool splitterMovedByUser = false;
    // The splitter y used when the swap button exchanges two captured panes.
    int swapY = 0;
    // Where the press fell, in the bar's client coordinates.
    POINT barGrabOffset = {0, 0};
    // The bar's screen rectangle at the press.
    RECT barRectAtPress = {0, 0, 0, 0};
};

extern BarDrag barDrag;

// After a Release the next capture into an empty pane places the splitter again.
void ForgetSplitterMove();

LRESULT CALLBACK SplitterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool IsSipShown();
// The button zone of a press at client x on a bar of the given width: 1 (the rightmost) to 5,
// or 0 for the drag area.
int ButtonZoneAt(int clientX, int barWidth);
// The preset of button zone 1 to 5.
SplitPreset ZonePreset(int zone);
