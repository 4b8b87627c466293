// The splitter's position, its presets, the pane rectangles and the layout of the panes.
#pragma once

#include <windows.h>

enum SplitPreset {
    SPLIT_TOP = 1,
    SPLIT_MIDDLE = 2,
    SPLIT_RESTORE = 3,
    SPLIT_BOTTOM = 4,
    SPLIT_SWAP = 5,
};

// Top of the panes, and the amount by which a pane's window is shorter than its pane.
constexpr int PANE_TOP = 26;
constexpr int SPLITTER_HEIGHT = 14;
// The lowest splitter y is screenHeight - SPLITTER_BOTTOM_MARGIN.
constexpr int SPLITTER_BOTTOM_MARGIN = 40;

// Top-left corner of the splitter bar, in screen pixels.
extern POINT splitterPos;
// Where SPLIT_RESTORE goes back to.
extern POINT rememberedSplitterPos;
// The splitter y at the end of the previous layout; -1 before the first.
extern LONG lastLayoutY;

void ClampSplitter(POINT* position);
void PaneRect(bool isTop, RECT* rectangle);
// extra: the new y for SPLIT_SWAP; -1 for SPLIT_BOTTOM just above the SIP.
void ApplySplitPreset(int preset, int extra, bool relayout);
void LayoutPanes(bool interactive);
void RestackPanes();
void MoveSplitterWindow();
void FitTopPane();
void FitBottomPane();
