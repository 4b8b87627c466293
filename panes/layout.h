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

// The top of the panes, below the shell's 26-pixel task bar; the splitter goes no higher.
constexpr int PANE_TOP = 26;
// How much shorter than its pane rectangle a pane's window is. An application keeps the bottom
// 26 pixels of the work area for its menu bar, so it is given a rectangle that much taller
// than the window it should end up with.
constexpr int PANE_WINDOW_SHORTFALL = 26;
constexpr int SPLITTER_HEIGHT = 14;
// The lowest splitter y is screenHeight - SPLITTER_BOTTOM_MARGIN: the bar and, below it, the
// 26 pixels of the application's menu bar.
constexpr int SPLITTER_BOTTOM_MARGIN = 40;

// Where the splitter is, and how room is made for the SIP.
struct Layout {
    // Top-left corner of the splitter bar, in screen pixels.
    POINT splitterPos = {0, 0};
    // Where SPLIT_RESTORE goes back to.
    POINT rememberedSplitterPos = {0, 0};
    // The splitter y at the end of the previous layout; -1 before the first.
    LONG lastLayoutY = -1;
    // Set while a preset is applied because the SIP came up over a pane's window: the bottom
    // pane then ends above the SIP, and only the pane in front is refitted.
    bool sipLayoutActive = false;
    // The SIP height last reported while a pane's window was in front.
    int keptSipHeight = 0;
    // A shown SIP moved the splitter, and it has not been put back yet.
    bool sipMovedSplitter = false;
};

extern Layout layout;

void ClampSplitter(POINT* position);
void PaneRect(bool isTop, RECT* rectangle);
// Places the splitter for the preset; SPLIT_SWAP exchanges the panes and leaves the splitter
// where it is. relayout lays the panes out afterwards.
void ApplySplitPreset(SplitPreset preset, bool relayout);
// Exchanges the two panes with everything recorded for their windows and puts the splitter's
// top at y.
void SwapPanes(LONG y, bool relayout);
// Moves the splitter's corner to the given point, clamped into its band; nothing is laid out.
void SetSplitterPos(POINT corner);
// Where SPLIT_RESTORE goes back to.
void RememberSplitterPos(POINT corner);
// The SIP came up over the window of the pane isTop: that pane gets the screen above the SIP,
// and the other pane is left where it is.
void FitPaneAboveSip(bool isTop, int sipHeight);
// The SIP went away while a pane's window was in front: the splitter goes back.
void RestoreSipLayout();
// The SIP came or went while neither pane's window was in front.
void RestoreSplitterMovedBySip();
void LayoutPanes(bool interactive);
void RestackPanes();
void MoveSplitterWindow();
void FitTopPane();
void FitBottomPane();
