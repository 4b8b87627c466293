// The splitter bar window: painting, the five preset buttons and dragging.
#pragma once

#include <windows.h>

constexpr int BUTTON_ZONE_WIDTH = 18;
constexpr int BUTTON_ZONE_COUNT = 5;

// A drag of the bar is under way.
extern bool splitterDragging;
// The user has ended a drag since the last Capture or Release command cleared it.
extern bool splitterMovedByUser;
// The splitter y used when the swap button exchanges two captured panes.
extern int swapY;
// Where the press fell, in the bar's client coordinates.
extern POINT barGrabOffset;

LRESULT CALLBACK SplitterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool IsSipShown();
// The preset of a press at client x on a bar of the given width; 0 for the drag area.
int SplitterZonePreset(int clientX, int barWidth);
