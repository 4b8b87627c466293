// The splitter's position and presets, the pane rectangles and the layout of the panes.
#include "panes/layout.h"

#include "app/environment.h"
#include "app/sip_watcher.h"
#include "panes/pane_slot.h"
#include "panes/supervision.h"

namespace {

void FitPane(bool isTop)
{
    PaneSlot& slot = PaneSlotOf(isTop);
    if (slot.window == NULL) {
        return;
    }
    // While room is made for the SIP, only the pane of the application in front is refitted.
    if (layout.sipLayoutActive && GetForegroundWindow() != slot.window) {
        return;
    }
    RECT rect = environment.workArea;
    PaneRect(isTop, &rect);
    slot.paneRect = rect;
    FitWindowToPane(slot.window, &rect);
}

LONG LowestSplitterY()
{
    return environment.screenHeight - SPLITTER_BOTTOM_MARGIN;
}

// Puts the splitter's top at y, inside its band.
void PlaceSplitter(LONG y, bool relayout)
{
    layout.splitterPos.x = 0;
    layout.splitterPos.y = y;
    ClampSplitter(&layout.splitterPos);
    if (relayout) {
        LayoutPanes(false);
    }
}

} // namespace

void ClampSplitter(POINT* position)
{
    // The bar never leaves x 0.
    position->x = 0;
    if (position->y < PANE_TOP) {
        position->y = PANE_TOP;
    }
    // Tested last: on a screen lower than 66 pixels the band is empty and this limit wins.
    if (position->y > LowestSplitterY()) {
        position->y = LowestSplitterY();
    }
}

void PaneRect(bool isTop, RECT* rectangle)
{
    if (isTop) {
        // The top pane's window ends where the bar begins.
        rectangle->top = PANE_TOP;
        rectangle->bottom = layout.splitterPos.y + PANE_WINDOW_SHORTFALL;
        return;
    }
    rectangle->top = layout.splitterPos.y + SPLITTER_HEIGHT;
    rectangle->bottom = environment.screenHeight;
    if (layout.sipLayoutActive && layout.keptSipHeight != 0) {
        rectangle->bottom = environment.screenHeight - layout.keptSipHeight;
    }
}

void ApplySplitPreset(SplitPreset preset, bool relayout)
{
    switch (preset) {
    case SPLIT_TOP: PlaceSplitter(PANE_TOP, relayout); break;
    case SPLIT_MIDDLE:
        PlaceSplitter((environment.workArea.bottom - SPLITTER_HEIGHT) / 2, relayout);
        break;
    case SPLIT_RESTORE: PlaceSplitter(layout.rememberedSplitterPos.y, relayout); break;
    case SPLIT_BOTTOM: PlaceSplitter(LowestSplitterY(), relayout); break;
    case SPLIT_SWAP: SwapPanes(layout.splitterPos.y, relayout); break;
    }
}

void SwapPanes(LONG y, bool relayout)
{
    // No procedure is installed or removed: the replacement procedures find their pane anew
    // at every message.
    PaneSlot kept = topPane;
    topPane = bottomPane;
    bottomPane = kept;
    PlaceSplitter(y, relayout);
}

void SetSplitterPos(POINT corner)
{
    layout.splitterPos = corner;
    ClampSplitter(&layout.splitterPos);
}

void RememberSplitterPos(POINT corner)
{
    layout.rememberedSplitterPos = corner;
}

void FitPaneAboveSip(bool isTop, int sipHeight)
{
    // While set, the bottom pane ends above the SIP and only the pane in front is refitted.
    layout.sipLayoutActive = true;
    layout.keptSipHeight = sipHeight;
    layout.rememberedSplitterPos = layout.splitterPos;
    if (!isTop) {
        ApplySplitPreset(SPLIT_TOP, true);
    } else if (sipHeight == 0) {
        ApplySplitPreset(SPLIT_BOTTOM, true);
    } else {
        // Just above the SIP, one pixel lower than the bar would need, so that the bar's
        // bottom rule and the SIP's top edge share a row.
        PlaceSplitter(LowestSplitterY() - layout.keptSipHeight + 1, true);
    }
    layout.sipLayoutActive = false;
    layout.sipMovedSplitter = true;
}

void RestoreSipLayout()
{
    // Only a SIP once shown, with a height, over a pane's window left a position to go back to.
    if (layout.keptSipHeight == 0) {
        return;
    }
    layout.sipMovedSplitter = false;
    ApplySplitPreset(SPLIT_RESTORE, true);
}

void RestoreSplitterMovedBySip()
{
    // Only a splitter that an earlier SIP change moved is put back. Otherwise the remembered
    // position may never have been set (0, 0 before the bar is first pressed), and typing into
    // another application would squeeze the top pane to nothing.
    if (!layout.sipMovedSplitter) {
        return;
    }
    layout.sipMovedSplitter = false;
    ApplySplitPreset(SPLIT_RESTORE, true);
}

void MoveSplitterWindow()
{
    SetWindowPos(environment.SplitterBar, NULL, layout.splitterPos.x, layout.splitterPos.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(environment.SplitterBar, NULL, FALSE);
    UpdateWindow(environment.SplitterBar);
}

void FitTopPane()
{
    FitPane(true);
}

void FitBottomPane()
{
    FitPane(false);
}

void LayoutPanes(bool interactive)
{
    if (layout.lastLayoutY == -1) {
        layout.lastLayoutY = layout.splitterPos.y;
    }
    // The pane that grows is refitted before the pane that shrinks; while dragging, the bar
    // moves between the two.
    bool movedUp = layout.splitterPos.y < layout.lastLayoutY;
    if (movedUp && !interactive) {
        MoveSplitterWindow();
        FitBottomPane();
        FitTopPane();
    } else if (movedUp) {
        FitBottomPane();
        MoveSplitterWindow();
        FitTopPane();
    } else if (!interactive) {
        MoveSplitterWindow();
        FitTopPane();
        FitBottomPane();
    } else {
        FitTopPane();
        MoveSplitterWindow();
        FitBottomPane();
    }
    if (topPane.window == NULL || bottomPane.window == NULL) {
        InvalidateRect(environment.todayView, NULL, FALSE);
        UpdateWindow(environment.todayView);
    }
    layout.lastLayoutY = layout.splitterPos.y;
}

void RestackPanes()
{
    if (supervision.restackSuppressed) {
        return;
    }
    if (topPane.window == NULL && bottomPane.window == NULL) {
        SetWindowPos(environment.SplitterBar, NULL, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        return;
    }
    HWND foreground = GetForegroundWindow();
    SetWindowPos(environment.SplitterBar, HWND_TOP, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);

    // The pane in front ends up right below the bar.
    const UINT flags = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
    HWND first = topPane.window;
    HWND second = bottomPane.window;
    if (foreground == topPane.window) {
        first = bottomPane.window;
        second = topPane.window;
    }
    if (first != NULL) {
        SetWindowPos(first, environment.SplitterBar, 0, 0, 0, 0, flags);
    }
    if (second != NULL) {
        SetWindowPos(second, environment.SplitterBar, 0, 0, 0, 0, flags);
    }
    SetWindowPos(sipWatcher.sipButton, environment.FloatButton, 0, 0, 0, 0, flags);
}
